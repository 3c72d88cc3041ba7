#!/usr/bin/env python3
"""Runs the release program with --no-intro --skip-pauses in a pseudo-terminal of 80 x 25 and
pastes a whole motor calculation of 10 000 groups at the menu (the choice, "n" to printing, the
group count and one line per group: 10 003 lines), as fast as the terminal takes it; the choice is
the motor installation's option as menu_options, built beside the program, says the menu's table
numbers it.

Prints the time from the start of the paste to the results on the screen, the CPU the program used
for it, and, in a second run of the same paste, the time from a Ctrl+C typed right after the paste
to the program's end (the break is honoured at the next line it reads or prints). The terminal
passes the Ctrl+C on only once the program has taken the paste in, as a terminal window does."""

import fcntl
import os
import pty
import resource
import select
import struct
import subprocess
import sys
import termios
import time

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "build-bench/orvanto"
GROUPS = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
MOTOR_OPTION = subprocess.run(
    [os.path.join(os.path.dirname(PROGRAM), "menu_options")], check=True, capture_output=True, text=True
).stdout.split()[0]
PASTE = MOTOR_OPTION.encode() + b"\rn\r" + str(GROUPS).encode() + b"\r" + b"5.5 4 3\r" * GROUPS


def start():
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execv(PROGRAM, [PROGRAM, "--no-intro", "--skip-pauses"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Session:
    def __init__(self):
        self.pid, self.fd = start()
        self.output = bytearray()
        self.answered = False
        self.ended = False

    def pump(self, to_write=b"", until=None, timeout_s=120):
        """Writes `to_write` as the terminal takes it while reading the screen, until `until` is
        shown (or the program ends, with None). Returns when that happened."""
        deadline = time.monotonic() + timeout_s
        pending = memoryview(to_write)
        while True:
            if until is not None and until in self.output and not pending:
                return time.monotonic()
            if self.ended:
                if until is None:
                    return time.monotonic()
                raise SystemExit(f"the program ended before {until!r}")
            left = deadline - time.monotonic()
            if left <= 0:
                raise SystemExit(f"timed out waiting for {until!r}")
            readable, writable, _ = select.select([self.fd], [self.fd] if pending else [], [], left)
            if writable:
                try:
                    written = os.write(self.fd, pending[:4096])
                    pending = pending[written:]
                except BlockingIOError:
                    pass
            if readable:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    self.ended = True
                    continue
                if not self.answered and b"\x1b[c" in self.output[-8:] + chunk:
                    os.write(self.fd, b"\x1b[?62;22c")
                    self.answered = True
                self.output.extend(chunk)

    def close(self):
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)


def main():
    paste = Session()
    os.set_blocking(paste.fd, False)
    paste.pump(until=b"OPZIONE SCELTA")
    cpu_before = cpu_seconds(paste.pid)
    begun = time.monotonic()
    shown = paste.pump(PASTE, until=b"POTENZA IMPEGNATA=")
    cpu = cpu_seconds(paste.pid) - cpu_before
    paste.close()
    print(f"paste of {GROUPS} groups to the results: {shown - begun:.2f} s ({cpu:.2f} s CPU)")

    broken = Session()
    os.set_blocking(broken.fd, False)
    broken.pump(until=b"OPZIONE SCELTA")
    # As a terminal does: the paste goes in as fast as the program takes it, and the Ctrl+C the
    # user typed right after it only once the paste is in.
    typed = time.monotonic()
    ended = broken.pump(PASTE + b"\x03", until=None, timeout_s=120)
    os.waitpid(broken.pid, 0)
    print(f"Ctrl+C typed right after the paste to the program's end: {ended - typed:.2f} s")


main()
