#!/usr/bin/python3
"""Time from start to the first screen of the terminal host, in a pseudo-terminal that answers none of
the host's queries (the slowest case: no reply ends any wait early).

    bench/first_screen.py path/to/skykit [RUNS]

Runs `skykit run SKMENU --host terminal` on a small installation RUNS times (default 20) and prints the
milliseconds from the fork to the moment the menu's title has been written, as median and worst.
"""
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import sys
import tempfile
import termios
import fcntl
import time

SETTINGS = ('"C:\\SKY\\","C:\\SKY\\ADV\\","C:\\FS4\\","C:\\SKY\\AIRPORT\\","C:\\SKY\\AIRCRAFT\\",'
            '"Baron VonFlightSim",15,1,"4"\r\n"EGA","EPS","LPT1:"\r\n')
TITLE = "S K Y K I T".encode()


def one_run(skykit, drive):
    start = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("COLORTERM", None)
        os.execv(skykit, [skykit, "run", "SKMENU", "--host", "terminal", "--drive", "C=" + drive,
                          "--cwd", "C:\\SKY"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    elapsed = None
    deadline = start + 5
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.01)
        if not ready:
            continue
        try:
            seen += os.read(fd, 65536)
        except OSError:
            break
        # The title's letters may come with colour changes between them; spaces are written as such.
        if TITLE in seen.replace(b"\x1b[0m", b""):
            elapsed = (time.monotonic() - start) * 1000
            break
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
    return elapsed


def main():
    skykit = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    work = tempfile.mkdtemp()
    try:
        drive = os.path.join(work, "C")
        for d in ("SKY/ADV", "SKY/AIRPORT", "SKY/AIRCRAFT", "FS4"):
            os.makedirs(os.path.join(drive, d))
        with open(os.path.join(drive, "SKY", "PARM.OVL"), "w", newline="") as f:
            f.write(SETTINGS)
        for p in ("SKMENU", "SKRUNWAY", "SKFIND", "SKLOGBK", "SKSCHOOL", "SKSETUP", "SKLINK"):
            open(os.path.join(drive, "SKY", p + ".EXE"), "w").close()
        times = [one_run(skykit, drive) for _ in range(runs)]
    finally:
        shutil.rmtree(work)
    shown = [t for t in times if t is not None]
    if len(shown) < len(times):
        print(f"first screen never came in {len(times) - len(shown)} of {len(times)} runs")
        return 1
    print(f"terminal host, first screen: median {statistics.median(shown):.1f} ms, worst {max(shown):.1f} ms "
          f"over {len(shown)} runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
