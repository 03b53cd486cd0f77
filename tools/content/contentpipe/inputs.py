"""The pinned inputs: download, sha256 check, unpack into the cache."""

import hashlib
import json
import shutil
import subprocess
import tarfile
from pathlib import Path


class InputError(Exception):
    pass


def sha256_of(path: Path) -> str:
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def load_manifest(path: Path) -> list:
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    inputs = data["inputs"]
    for item in inputs:
        for key in ("name", "kind", "version", "file", "sha256"):
            if not item.get(key):
                raise InputError(f"{path.name}: input {item.get('name', '?')} lacks '{key}'")
        if item["kind"] not in ("deb", "npm"):
            raise InputError(f"{path.name}: input {item['name']} has unknown kind {item['kind']}")
    return inputs


def _download(item, cache: Path):
    if item["kind"] == "deb":
        target = item["name"] + (f":{item['arch']}" if item.get("arch") not in (None, "all") else "")
        cmd = ["apt-get", "download", f"{target}={item['version']}"]
    else:
        cmd = ["npm", "pack", f"{item['name']}@{item['version']}", "--pack-destination", str(cache)]
    try:
        subprocess.run(cmd, cwd=cache, check=True, stdout=subprocess.DEVNULL)
    except (OSError, subprocess.CalledProcessError) as e:
        raise InputError(f"cannot download {item['name']} {item['version']}: {e}") from e


def fetch(item, cache: Path, offline=False) -> Path:
    """The verified archive of one input, downloaded unless a matching copy is cached."""
    cache.mkdir(parents=True, exist_ok=True)
    path = cache / item["file"]
    if path.exists() and sha256_of(path) == item["sha256"]:
        return path
    if offline:
        raise InputError(f"{item['file']} is not in the cache (offline)")
    if path.exists():
        path.unlink()
    _download(item, cache)
    if not path.exists():
        raise InputError(f"download of {item['name']} did not produce {item['file']}")
    actual = sha256_of(path)
    if actual != item["sha256"]:
        bad = path.with_name(path.name + ".rejected")
        path.replace(bad)
        raise InputError(f"sha256 mismatch for {item['file']}: expected {item['sha256']}, "
                         f"got {actual} (kept as {bad.name})")
    return path


def _safe_extract(archive: Path, dest: Path):
    with tarfile.open(archive) as tar:
        for m in tar.getmembers():
            target = (dest / m.name).resolve()
            if not str(target).startswith(str(dest.resolve()) + "/") or m.issym() or m.islnk():
                raise InputError(f"{archive.name}: unsafe member {m.name}")
            if not (m.isfile() or m.isdir()):
                raise InputError(f"{archive.name}: unexpected member {m.name}")
        tar.extractall(dest)


def unpack(item, archive: Path, cache: Path) -> Path:
    """The unpacked tree of one input under cache/unpacked/<name>, reused when current."""
    dest = cache / "unpacked" / item["name"].replace("/", "__").lstrip("@")
    stamp = dest / ".sha256"
    if stamp.exists() and stamp.read_text().strip() == item["sha256"]:
        return dest
    if dest.exists():
        shutil.rmtree(dest)
    dest.mkdir(parents=True)
    if item["kind"] == "deb":
        subprocess.run(["dpkg", "-x", str(archive), str(dest)], check=True)
    else:
        _safe_extract(archive, dest)
    stamp.write_text(item["sha256"])
    return dest


def prepare_all(manifest: Path, cache: Path, offline=False) -> dict:
    """name -> unpacked folder, for every input of the manifest."""
    out = {}
    for item in load_manifest(manifest):
        archive = fetch(item, cache, offline)
        out[item["name"]] = (item, unpack(item, archive, cache))
    return out
