import hashlib
import json
import tempfile
import unittest
from pathlib import Path
from unittest import mock

import tests.support  # noqa: F401
from contentpipe import inputs
from contentpipe.inputs import InputError, fetch, load_manifest


def item(data: bytes, **extra):
    base = {"name": "pkg", "kind": "npm", "version": "1.0.0", "file": "pkg-1.0.0.tgz",
            "sha256": hashlib.sha256(data).hexdigest()}
    base.update(extra)
    return base


class Fetching(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.cache = Path(self.tmp.name)

    def tearDown(self):
        self.tmp.cleanup()

    def test_cached_file_with_matching_sha_is_reused(self):
        (self.cache / "pkg-1.0.0.tgz").write_bytes(b"good")
        with mock.patch.object(inputs, "_download") as download:
            self.assertEqual(fetch(item(b"good"), self.cache), self.cache / "pkg-1.0.0.tgz")
        download.assert_not_called()

    def test_stale_cache_is_downloaded_again(self):
        (self.cache / "pkg-1.0.0.tgz").write_bytes(b"old")

        def download(it, cache):
            (cache / it["file"]).write_bytes(b"good")
        with mock.patch.object(inputs, "_download", side_effect=download):
            path = fetch(item(b"good"), self.cache)
        self.assertEqual(path.read_bytes(), b"good")

    def test_mismatch_fails_clearly(self):
        def download(it, cache):
            (cache / it["file"]).write_bytes(b"tampered")
        with mock.patch.object(inputs, "_download", side_effect=download):
            with self.assertRaises(InputError) as ctx:
                fetch(item(b"good"), self.cache)
        self.assertIn("sha256 mismatch for pkg-1.0.0.tgz", str(ctx.exception))
        self.assertFalse((self.cache / "pkg-1.0.0.tgz").exists())

    def test_offline_without_cache(self):
        with self.assertRaises(InputError):
            fetch(item(b"x"), self.cache, offline=True)

    def test_manifest_needs_every_pin(self):
        p = self.cache / "inputs.json"
        p.write_text(json.dumps({"inputs": [{"name": "pkg", "kind": "npm", "version": "1", "file": "f"}]}))
        with self.assertRaises(InputError):
            load_manifest(p)


class RealManifest(unittest.TestCase):
    def test_every_input_is_pinned(self):
        items = load_manifest(Path(__file__).resolve().parent.parent / "inputs.json")
        names = {i["name"] for i in items}
        self.assertTrue({"kanjidic-xml", "edict", "kiten", "kanji", "@madcat/kanjivg"} <= names)
        for i in items:
            self.assertRegex(i["sha256"], r"^[0-9a-f]{64}$")


if __name__ == "__main__":
    unittest.main()
