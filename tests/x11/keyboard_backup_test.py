#!/usr/bin/python3
"""Export and import of the progress by keyboard alone, on a real X server.

The real program runs on an X server of the test's own (Xvfb) with fresh HOME/XDG folders,
prepared as after the onboarding. Only key events reach it (xdotool); where the keyboard focus
is, and what the screen says, is read as a screen reader reads it (the accessibility bus), so the
test walks by Tab until the control it needs holds the focus and fails when a step cannot be
reached that way.

Run under its own session bus:  dbus-run-session -- python3 keyboard_backup_test.py APP SEED
Exit 0 passed, 1 failed, 77 skipped (no X server could start).
"""

import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zoneinfo

SKIP = 77
ENGLISH = {
    "File name:", "Files of type:", "Look in:", "Save", "Cancel", "Open", "Name", "Size", "Type",
    "Date Modified", "Back", "Forward", "Parent Directory", "Create New Folder", "List View",
    "Detail View", "All Files (*)", "My Computer",
}


class Failure(Exception):
    pass


def log(*parts):
    print(*parts, flush=True)


def wait_for(what, check, seconds=30.0, step=0.1):
    """Polls `check` until it gives a true value, within a deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(step)


def start_xvfb(workdir):
    if not shutil.which("Xvfb"):
        return None, "Xvfb is not installed"
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(workdir, "xvfb.log"), "w"))
    os.close(write_fd)
    number = b""
    deadline = time.monotonic() + 30
    os.set_blocking(read_fd, False)
    while not number.endswith(b"\n"):
        if server.poll() is not None or time.monotonic() > deadline:
            server.kill()
            with open(os.path.join(workdir, "xvfb.log")) as f:
                return None, "Xvfb could not start: " + f.read().strip()[-400:]
        try:
            chunk = os.read(read_fd, 16)
            if chunk:
                number += chunk
                continue
        except BlockingIOError:
            pass
        time.sleep(0.05)
    os.close(read_fd)
    return server, ":" + number.decode().strip()


class Screen:
    """The program as a screen reader sees it."""

    def __init__(self, pid):
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        self.Atspi = Atspi
        self.pid = pid

    def app(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            a = desktop.get_child_at_index(i)
            try:
                if a is not None and a.get_process_id() == self.pid:
                    return a
            except Exception:
                pass
        return None

    def walk(self, root=None):
        """(object, depth) of every showing object below root (the program by default)."""
        root = root or self.app()
        if root is None:
            return
        stack = [(root, 0)]
        while stack:
            o, depth = stack.pop()
            try:
                states = o.get_state_set()
                if depth > 0 and not states.contains(self.Atspi.StateType.SHOWING):
                    continue
                n = o.get_child_count()
            except Exception:
                continue
            yield o, depth
            for k in range(min(n, 400)):
                try:
                    c = o.get_child_at_index(k)
                except Exception:
                    c = None
                if c is not None:
                    stack.append((c, depth + 1))

    def focused(self):
        """The innermost object holding the keyboard focus: (object, role, name) or None."""
        best, best_depth = None, -1
        for o, depth in self.walk():
            try:
                if o.get_state_set().contains(self.Atspi.StateType.FOCUSED) and depth > best_depth:
                    best, best_depth = o, depth
            except Exception:
                pass
        if best is None:
            return None
        return best, best.get_role_name(), best.get_name() or ""

    def names(self, root=None):
        out = []
        for o, _ in self.walk(root):
            try:
                out.append(o.get_name() or "")
            except Exception:
                pass
        return out

    def shows(self, text):
        return any(text in n for n in self.names())

    def window_named(self, title):
        a = self.app()
        if a is None:
            return None
        for i in range(a.get_child_count()):
            w = a.get_child_at_index(i)
            if w is not None and w.get_name() == title:
                return w
        return None

    def text_of(self, o):
        try:
            return self.Atspi.Text.get_text(o, 0, -1)
        except Exception:
            return None


class Keys:
    def __init__(self, env):
        self.env = env

    def run(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, capture_output=True,
                              text=True, timeout=60).stdout

    def key(self, name):
        self.run("key", "--clearmodifiers", name)

    def type(self, text):
        self.run("type", "--delay", "30", text)

    def focus_window_of(self, pid=None, name=None):
        args = ["search", "--sync", "--onlyvisible"] + (["--pid", str(pid)] if pid else ["--name", name])
        wid = self.run(*args).split()[-1]
        self.run("windowfocus", "--sync", wid)
        return wid


def tab_to(screen, keys, label, matches, limit=50, back=False):
    """Presses Tab (Shift+Tab) until the focused control's name satisfies `matches`."""
    seen = []
    current = screen.focused()
    for _ in range(limit):
        if current and matches(current[2]):
            return current
        before = current[0] if current else None
        keys.key("shift+Tab" if back else "Tab")
        # The focus moves on its own time: wait for the change (a one-stop cycle never changes).
        try:
            current = wait_for("the focus to move", lambda: (lambda f: f if f and f[0] != before else None)(
                screen.focused()), seconds=2)
        except Failure:
            current = screen.focused()
        seen.append(current[1:] if current else None)
    if current and matches(current[2]):
        return current
    raise Failure("Tab never reached %s; the focus went through: %s" % (label, seen))


def main():
    if len(sys.argv) != 3:
        log("usage: keyboard_backup_test.py APP SEED")
        return 2
    app_binary, seed_binary = sys.argv[1], sys.argv[2]
    workdir = tempfile.mkdtemp(prefix="mirelto-x11-")
    processes = []
    display = None
    try:
        server, display = start_xvfb(workdir)
        if server is None:
            log("SKIPPED:", display)
            return SKIP
        processes.append(server)

        home = os.path.join(workdir, "home")
        documents = os.path.join(home, "Documenti")
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "QT_"))}
        env.update({
            "DISPLAY": display, "HOME": home, "TZ": "Europe/Rome", "LC_ALL": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(workdir, "runtime"),
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
        })
        for d in (documents, env["XDG_CONFIG_HOME"], env["XDG_DATA_HOME"], env["XDG_CACHE_HOME"]):
            os.makedirs(d)
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        with open(os.path.join(env["XDG_CONFIG_HOME"], "user-dirs.dirs"), "w") as f:
            f.write('XDG_DOCUMENTS_DIR="$HOME/Documenti"\n')

        seeded = subprocess.run([seed_binary], env=env, capture_output=True, text=True, timeout=120)
        if seeded.returncode != 0:
            raise Failure("the data could not be prepared: " + seeded.stderr)

        # The accessibility bus is up before the program starts, as on a desktop.
        processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        out_path = os.path.join(workdir, "app.out")
        program = subprocess.Popen([app_binary], env=env, stdout=open(out_path, "w"),
                                   stderr=open(os.path.join(workdir, "app.err"), "w"))
        processes.append(program)
        keys = Keys(env)
        keys.focus_window_of(pid=program.pid)
        screen = Screen(program.pid)
        wait_for("the program on the accessibility bus", screen.app, seconds=60)
        wait_for("the Today screen", lambda: screen.shows("La sfida di oggi"), seconds=60)

        # ---- export ----
        tab_to(screen, keys, "the settings button", lambda n: "Impostazioni" in n)
        keys.key("Return")
        wait_for("the settings screen", lambda: screen.shows("Livello obiettivo"))
        tab_to(screen, keys, "the export button", lambda n: "Esporta i progressi" in n)
        keys.key("Return")

        dialog = wait_for("the save dialog", lambda: screen.window_named("Esporta i progressi"))
        keys.focus_window_of(name="Esporta i progressi")
        today = datetime.datetime.now(zoneinfo.ZoneInfo("Europe/Rome")).date()
        names = {"mirelto-progressi-%s.json" % d.isoformat() for d in (today, today - datetime.timedelta(days=1))}
        field = wait_for("the name field to hold the focus", lambda: (lambda f: f if f and f[1] == "text" else None)(
            screen.focused()))
        suggested = screen.text_of(field[0])
        if suggested not in names:
            raise Failure("the focused name field holds %r, not the suggested name" % suggested)
        # For a person to look at: the save dialog as the learner meets it (MIRELTO_SHOTS_DIR).
        shots = os.environ.get("MIRELTO_SHOTS_DIR")
        if shots and shutil.which("import"):
            subprocess.run(["import", "-window", "root", os.path.join(shots, "x11-save-dialog.png")],
                           env={**os.environ, "DISPLAY": display}, capture_output=True, timeout=60)

        # Tab goes round every part of the dialog and back to the name.
        seen = []
        for _ in range(40):
            before = screen.focused()[0]
            keys.key("Tab")
            now = wait_for("the focus to move in the dialog",
                           lambda: (lambda f: f if f and f[0] != before else None)(screen.focused()), seconds=5)
            seen.append((now[1], now[2]))
            if now[1] == "text" and screen.text_of(now[0]) == suggested:
                break
        else:
            raise Failure("Tab never came back to the name field: %s" % seen)
        roles = {r for r, _ in seen}
        buttons = {n for r, n in seen if r == "push button"}
        for needed in ("Salva", "Annulla"):
            if needed not in buttons:
                raise Failure("Tab never reached %r in the save dialog: %s" % (needed, seen))
        if "combo box" not in roles or not roles & {"list", "tree", "table", "tree table", "list box"}:
            raise Failure("Tab skipped the folder or the file type: %s" % seen)
        english = sorted(set(screen.names(dialog)) & ENGLISH)
        if english:
            raise Failure("the save dialog shows English texts: %s" % english)

        keys.key("Return")
        backup = os.path.join(documents, suggested)
        wait_for("the backup in the documents folder", lambda: os.path.isfile(backup))
        log("exported:", backup)
        # The dialog gone, the keyboard goes back to the program's window (a window manager's
        # part on a desktop).
        keys.focus_window_of(pid=program.pid)
        wait_for("the recorded export", lambda: screen.shows("Ultima esportazione: "))
        with open(backup, encoding="utf-8") as f:
            document = json.load(f)
        if document.get("format") != "mirelto-backup" or len(document["tables"]["settings"]) != 1:
            raise Failure("the exported file is not a backup of this learner")
        if screen.shows("Non è stato possibile esportare"):
            raise Failure("the export reported a failure")

        # ---- import ----
        tab_to(screen, keys, "the import button", lambda n: "Importa i progressi" in n)
        keys.key("Return")
        wait_for("the open dialog", lambda: screen.window_named("Importa i progressi"))
        keys.focus_window_of(name="Importa i progressi")
        wait_for("the name field to hold the focus",
                 lambda: (lambda f: f if f and f[1] == "text" else None)(screen.focused()))
        keys.type(suggested)
        keys.key("Return")
        wait_for("the import preview", lambda: screen.shows("Anteprima dell'importazione"))
        log("import preview shown")
        keys.focus_window_of(pid=program.pid)
        tab_to(screen, keys, "the replace button", lambda n: "Sostituisci i dati" in n)
        keys.key("Return")
        wait_for("the import to finish", lambda: screen.shows("Progressi importati."), step=0.05)

        program.terminate()
        program.wait(timeout=30)
        with open(out_path, encoding="utf-8", errors="replace") as f:
            if "mirelto-backup" in f.read():
                raise Failure("the backup document went to the standard output")
        log("PASSED: exported to %s and imported it back by keys alone" % backup)
        return 0
    except Failure as e:
        log("FAILED:", e)
        for name in ("app.err", "app.out"):
            path = os.path.join(workdir, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    log("---- %s (last lines)\n%s" % (name, "".join(f.readlines()[-30:])))
        if shutil.which("import") and display:
            shot = os.path.join(tempfile.gettempdir(), "mirelto-x11-failure.png")
            subprocess.run(["import", "-window", "root", shot], env={**os.environ, "DISPLAY": display},
                           capture_output=True, timeout=60)
            log("picture of the screen:", shot)
        return 1
    finally:
        for p in reversed(processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
