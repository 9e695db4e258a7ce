#!/usr/bin/python3
"""Runs a command on a terminal of its own and types at its prompt.

    on-terminal.py [--signal N] [--echo-after FILE] [--columns N] TRANSCRIPT PROMPT KEYS -- COMMAND [ARG...]

COMMAND runs with a new pseudo-terminal as its controlling terminal and its
stdin, stdout and stderr. Once PROMPT has appeared in its output, signal
number N is sent to it (with --signal), then KEYS are typed (Python escapes:
\\r is Enter, \\x03 is Ctrl-C). Everything the terminal showed is written to
TRANSCRIPT; with --echo-after, FILE says "on" or "off": whether the terminal
echoes what is typed once COMMAND has ended; with --columns, the terminal is
N columns wide (else it tells no width). An empty PROMPT and KEYS type
nothing. Exits with the command's status,
128 + N for a signal N that ended it; 124 when it has not ended after 60
seconds, and then it is killed.
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

BOUND_SECONDS = 60


def main():
    args = sys.argv[1:]
    options = {}
    while args[0] in ("--signal", "--echo-after", "--columns"):
        options[args[0]] = args[1]
        args = args[2:]
    transcript, prompt, keys = args[0], args[1].encode(), args[2]
    command = args[4:] if args[3] == "--" else args[3:]
    keys = keys.encode().decode("unicode_escape").encode("latin-1")
    pid, terminal = pty.fork()
    if pid == 0:
        if "--columns" in options:
            size = struct.pack("HHHH", 24, int(options["--columns"]), 0, 0)
            fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        # As a shell would start it: Python ignores these two, and what is
        # ignored stays so across exec.
        for ignored in (signal.SIGPIPE, signal.SIGXFSZ):
            signal.signal(ignored, signal.SIG_DFL)
        os.execvp(command[0], command)
    shown = b""
    typed = False
    ended = False
    deadline = time.monotonic() + BOUND_SECONDS
    while not ended and time.monotonic() < deadline:
        ready, _, _ = select.select([terminal], [], [], 0.1)
        if ready:
            try:
                data = os.read(terminal, 4096)
            except OSError:  # EIO: the command and all it started have closed the terminal
                data = b""
            ended = not data
            shown += data
        if not typed and prompt in shown:
            time.sleep(0.3)  # the prompt is written before the terminal is set up to read
            if "--signal" in options:
                os.kill(pid, int(options["--signal"]))
            os.write(terminal, keys)
            typed = True
    if ended:
        _, wait_status = os.waitpid(pid, 0)
        status = os.waitstatus_to_exitcode(wait_status)
    else:
        os.killpg(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        status = 124
    with open(transcript, "wb") as out:
        out.write(shown)
    if "--echo-after" in options:
        # The terminal's settings outlive the command while this end is open.
        echo = termios.tcgetattr(terminal)[3] & termios.ECHO
        with open(options["--echo-after"], "w") as out:
            out.write("on\n" if echo else "off\n")
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
