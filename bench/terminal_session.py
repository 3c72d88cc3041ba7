#!/usr/bin/env python3
"""Runs the release program in a pseudo-terminal of 80 x 25 and measures a scripted session: the intro,
one calculation (the motor installation's: one group of 4 motors of 5.5 kW, drive 3) and the exit,
their menu options as menu_options, built beside the program, says the menu's table numbers them.

The pseudo-terminal answers the program's start-up questions as a terminal without pixel graphics
does (device attributes without sixel). With --sixel SCHEDULE it answers as a VT340 with cells of
8 x 16 pixels, so the intro is drawn as sixel images, and it also prints, against SCHEDULE (the
output of bench/intro_schedule: the tick each frame of images is due), how late the latest frame
arrived and how long the intro lasted from its first frame. With --kitty SCHEDULE it answers the
kitty graphics query as well, and gives kitty's name, so the intro is drawn in kitty graphics, on
the same cells.

As a sixel terminal it also answers the question for mode 8452 (DECRQM) as mlterm and foot do
(xterm too): known and off, so that the changes on the bottom row are drawn at the cursor; with
--without-8452 after SCHEDULE it leaves that question unanswered, as a terminal that does not know
the mode, and those changes are drawn from the screen's top left corner; with --as-xterm after
SCHEDULE it also gives xterm's name, and those changes are drawn at the cursor band by band.

With --intros N it runs only the intro, N times one after the other, as the braille session does,
and prints the median, the least and the most of the program's own CPU for it: one intro's figure
moves by a few milliseconds with what the machine around it is doing.

The program gets TERM=xterm-256color; with --term NAME anywhere among the arguments it gets
TERM=NAME, and the terminal's description (its colours, its moves, whether an erase fills with the
colour set) decides what the program writes: --term xterm for xterm as Debian starts it, --term
screen for GNU screen.

Prints: time from exec to the first frame, the intro's length in clock ticks (exec to the menu's
prompt), bytes written to the terminal during the intro, CPU seconds over wall seconds for the
whole session, and the peak resident set size.

The program's own CPU time (user and system, all its threads) is read from its process CPU clock
(clock_getcpuclockid), to the nanosecond: when the menu's prompt has arrived (the intro) and once
it has exited, before it is reaped (the session). The session's line from wait4 stays beside it.
The program is started with posix_spawn, which runs nothing of Python's in the child before the
exec: a forked copy of this Python process would cost the child some 3 ms of CPU of its own (the
copied pages it touches, and the exec tearing down its memory), all counted in the program's clock.

The peak is the program's own high-water mark (VmHWM), read whenever it writes and, at the end,
every millisecond until it has gone. The ru_maxrss of wait4 will not do: the kernel carries a
process's peak over an exec, so it reports the resident set of this Python process, whose memory
the child starts from, whenever that is the larger (about 10 MiB)."""

import ctypes
import fcntl
import os
import pty
import re
import select
import signal
import statistics
import struct
import subprocess
import sys
import termios
import time

TICK_S = 65536 / 1193182


def term_and_arguments(argv):
    """The terminal type given as --term NAME (xterm-256color without one), and the other arguments."""
    if "--term" not in argv:
        return "xterm-256color", argv
    at = argv.index("--term")
    if at + 1 == len(argv):
        raise SystemExit("--term needs a terminal type")
    return argv[at + 1], argv[:at] + argv[at + 2:]


TERM, ARGV = term_and_arguments(sys.argv)
PROGRAM = ARGV[1] if len(ARGV) > 1 else "build-bench/orvanto"
PIXELS = ARGV[2][2:] if len(ARGV) > 3 and ARGV[2] in ("--sixel", "--kitty") else None
SCHEDULE = ARGV[3] if PIXELS else None
KNOWS_8452 = PIXELS == "sixel" and "--without-8452" not in ARGV[4:]
AS_XTERM = PIXELS == "sixel" and "--as-xterm" in ARGV[4:]
INTROS = int(ARGV[3]) if len(ARGV) > 3 and ARGV[2] == "--intros" else None
MENU_OPTIONS = [os.path.join(os.path.dirname(PROGRAM), "menu_options")]
MOTOR_OPTION, EXIT_OPTION = subprocess.run(MENU_OPTIONS, check=True, capture_output=True, text=True).stdout.split()
# A frame of images ends with the cursor put back and hidden again.
FRAME_END = re.compile(rb"\x1b\\(?:\x1b\[\?80l|\x1b\[\?8452l)?\x1b\[\d+;\d+H\x1b\[\?25l")


def process_cpu_clock(pid):
    """The clock of the CPU time that process `pid` has used, for time.clock_gettime."""
    clock = ctypes.c_int()
    error = ctypes.CDLL(None).clock_getcpuclockid(pid, ctypes.byref(clock))
    if error:
        raise SystemExit(f"no CPU clock for process {pid}: {os.strerror(error)}")
    return clock.value


def spawn_in_terminal(pixels):
    """Starts the program in a new session on a new pseudo-terminal of 80 x 25, which it opens as
    its controlling terminal; returns its pid and the terminal's master side."""
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, *pixels))
    name = os.ttyname(slave)
    os.close(slave)
    env = dict(os.environ, TERM=TERM, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    pid = os.posix_spawn(PROGRAM, [PROGRAM], env, setsid=True, file_actions=[
        (os.POSIX_SPAWN_OPEN, 0, name, os.O_RDWR, 0),
        (os.POSIX_SPAWN_DUP2, 0, 1),
        (os.POSIX_SPAWN_DUP2, 0, 2),
    ])
    return pid, master


def intro_cpu_ms():
    """The program's own CPU for one intro in braille: exec to the menu's prompt."""
    pid, fd = spawn_in_terminal((0, 0))
    cpu_clock = process_cpu_clock(pid)
    output = bytearray()
    answered = 0
    while b"OPZIONE SCELTA" not in output:
        if not select.select([fd], [], [], 60)[0]:
            raise SystemExit("timed out waiting for the menu")
        output.extend(os.read(fd, 65536))
        while answered < output.count(b"\x1b[c"):
            os.write(fd, b"\x1b[?62;22c")
            answered += 1
    cpu = time.clock_gettime(cpu_clock)
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(fd)
    return 1000 * cpu


def main():
    if INTROS:
        cpus = sorted(intro_cpu_ms() for _ in range(INTROS))
        print(f"the program's own CPU, {INTROS} intros: median {statistics.median(cpus):.1f} ms"
              f" ({cpus[0]:.1f} - {cpus[-1]:.1f})")
        return

    pid, fd = spawn_in_terminal((640, 400) if SCHEDULE else (0, 0))
    start = time.monotonic()
    cpu_clock = process_cpu_clock(pid)
    answer_attributes = b"\x1b[?63;1;2;4;6c" if SCHEDULE else b"\x1b[?62;22c"

    output = bytearray()
    marks = {"peak_kib": 0, "images": []}

    def sample_peak():
        try:
            with open(f"/proc/{pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        marks["peak_kib"] = max(marks["peak_kib"], int(line.split()[1]))
        except OSError:
            pass

    def read_until(text, timeout_s):
        deadline = time.monotonic() + timeout_s
        while text not in output:
            left = deadline - time.monotonic()
            if left <= 0:
                raise SystemExit(f"timed out waiting for {text!r}")
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                raise SystemExit(f"the program ended before {text!r}")
            now = time.monotonic()
            sample_peak()
            if PIXELS == "kitty" and not marks.get("kitty") and b"\x1b_Gi=31," in output + chunk:
                os.write(fd, b"\x1b_Gi=31;OK\x1b\\")
                marks["kitty"] = True
            if KNOWS_8452 and not marks.get("8452") and b"\x1b[?8452$p" in output + chunk:
                os.write(fd, b"\x1b[?8452;2$y")
                marks["8452"] = True
            if (PIXELS == "kitty" or AS_XTERM) and not marks.get("version") and b"\x1b[>0q" in output + chunk:
                os.write(fd, b"\x1bP>|kitty(0.26.5)\x1b\\" if PIXELS == "kitty" else b"\x1bP>|XTerm(379)\x1b\\")
                marks["version"] = True
            # Each round of questions ends in the device attributes: the kitty query is a second one.
            asked = (output + chunk).count(b"\x1b[c")
            while marks.get("answered", 0) < asked:
                os.write(fd, answer_attributes)
                marks["answered"] = marks.get("answered", 0) + 1
            if b"\xe2\xa0" in chunk or b"\xe2\xa1" in chunk or b"\xe2\xa2" in chunk or b"\xe2\xa3" in chunk:
                marks.setdefault("first_frame", now)
            tail = output[-64:]
            marks["images"] += [now] * (len(FRAME_END.findall(tail + chunk)) - len(FRAME_END.findall(tail)))
            if marks["images"]:
                marks.setdefault("first_frame", marks["images"][0])
            output.extend(chunk)
        return time.monotonic()

    menu_at = read_until("OPZIONE SCELTA".encode(), 60)
    intro_cpu = time.clock_gettime(cpu_clock)
    intro_bytes = len(output)

    def answer(line, then):
        os.write(fd, line.encode() + b"\r")
        read_until(then.encode(), 120)

    answer(MOTOR_OPTION, "Vuoi stampare")
    answer("n", "BATTI IL NUMERO DI GRUPPI")
    answer("1", "0.25 - 0.55")
    answer("5.5 4 3", "PUO' VALERE")
    read_until("OPZIONE SCELTA".encode() * 1, 60)
    output.clear()
    answer(EXIT_OPTION, "Vuoi continuare")
    os.write(fd, b"n\r")
    while True:
        sample_peak()
        if not select.select([fd], [], [], 0.001)[0]:
            continue
        try:
            if not os.read(fd, 65536):
                break
        except OSError:
            break
    os.waitid(os.P_PID, pid, os.WEXITED | os.WNOWAIT)
    own_cpu = time.clock_gettime(cpu_clock)
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    cpu = usage.ru_utime + usage.ru_stime

    print(f"exit status: {os.waitstatus_to_exitcode(status)}")
    print(f"first frame after exec: {1000 * (marks['first_frame'] - start):.1f} ms")
    print(f"intro, exec to the menu prompt: {(menu_at - start) / TICK_S:.1f} ticks ({menu_at - start:.2f} s)")
    print(f"bytes written during the intro: {intro_bytes}")
    print(f"session: {cpu:.3f} s CPU over {wall:.1f} s wall = {100 * cpu / wall:.3f} %")
    print(f"the program's own CPU, intro: {1000 * intro_cpu:.1f} ms")
    print(f"the program's own CPU, session: {1000 * own_cpu:.1f} ms over {wall:.1f} s wall"
          f" = {100 * own_cpu / wall:.3f} %")
    print(f"peak RSS: {marks['peak_kib'] / 1024:.1f} MiB")
    if SCHEDULE:
        with open(SCHEDULE) as schedule:
            due = [float(line.split()[1]) for line in schedule if line.startswith("image")]
        images = marks["images"][: len(due)]
        if len(marks["images"]) != len(due):
            print(f"images sent: {len(marks['images'])}, due: {len(due)}")
        first = images[0]
        late = max(arrived - (first + (tick - due[0]) * TICK_S) for arrived, tick in zip(images, due))
        print(f"{PIXELS} frames during the intro: {len(marks['images'])}")
        print(f"worst frame lateness: {1000 * late:.1f} ms")
        print(f"intro, first frame to the menu prompt: {(menu_at - first) / TICK_S:.1f} ticks")


if __name__ == "__main__":
    main()
