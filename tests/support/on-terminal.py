#!/usr/bin/python3
"""Runs a command on a terminal of its own and types at its prompt.

    on-terminal.py TRANSCRIPT PROMPT KEYS -- COMMAND [ARG...]

COMMAND runs with a new pseudo-terminal as its controlling terminal and its
stdin, stdout and stderr. Once PROMPT has appeared in its output, KEYS are
typed (Python escapes: \\r is Enter, \\x03 is Ctrl-C). Everything the
terminal showed is written to TRANSCRIPT. Exits with the command's status;
124 when it has not ended after 60 seconds, and then it is killed.
"""
import os
import pty
import select
import signal
import sys
import time

BOUND_SECONDS = 60


def main():
    transcript, prompt, keys = sys.argv[1], sys.argv[2].encode(), sys.argv[3]
    command = sys.argv[5:] if sys.argv[4] == "--" else sys.argv[4:]
    keys = keys.encode().decode("unicode_escape").encode("latin-1")
    pid, terminal = pty.fork()
    if pid == 0:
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
    sys.exit(status if status >= 0 else 128 - status)


if __name__ == "__main__":
    main()
