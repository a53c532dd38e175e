#!/usr/bin/env python3
"""Runs a command and holds it to a processor time and a peak memory.

bounded-run.py LABEL SECONDS MEGABYTES STATUS -- COMMAND [ARG...]

The command runs with its standard input from /dev/null and its output
passed through. STATUS is the exit status expected: a number, or "fail" for
any non-zero one. Prints one line with what the run took; exits 0 when the
run ended with the expected status within both bounds, 1 otherwise.

A run that goes far past the bounds (three times the memory, or a minute
without ending: a blocked read, a file that never ends) is killed, so a
fault costs the machine little. PELMORA_BOUND_SCALE multiplies both bounds
(the sanitizer builds run several times slower and larger).
"""
import os
import resource
import signal
import subprocess
import sys
import time


def resident_bytes(pid):
    try:
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * resource.getpagesize()
    except (OSError, IndexError, ValueError):
        return 0


def main():
    if len(sys.argv) < 7 or sys.argv[5] != "--":
        sys.exit(__doc__)
    label, seconds, megabytes, expected = sys.argv[1:5]
    command = sys.argv[6:]
    scale = float(os.environ.get("PELMORA_BOUND_SCALE", "1"))
    cpu_bound = float(seconds) * scale
    memory_bound = float(megabytes) * scale * 1024 * 1024
    hang_after = max(60.0, 10 * cpu_bound)

    child = subprocess.Popen(command, stdin=subprocess.DEVNULL, start_new_session=True)
    started = time.monotonic()
    killed = ""
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid == child.pid:
            break
        if resident_bytes(child.pid) > 3 * memory_bound:
            killed = "killed for taking more than %.0f MB" % (3 * memory_bound / 2**20)
        elif time.monotonic() - started > hang_after:
            killed = "killed for not ending within %.0f s" % hang_after
        if killed:
            os.killpg(child.pid, signal.SIGKILL)
            pid, status, usage = os.wait4(child.pid, 0)
            break
        time.sleep(0.02)
    wall = time.monotonic() - started
    cpu = usage.ru_utime + usage.ru_stime
    peak = usage.ru_maxrss * 1024
    code = os.waitstatus_to_exitcode(status)
    print("%s: %.2f s processor, %.2f s wall, peak %.0f MB, status %d%s"
          % (label, cpu, wall, peak / 2**20, code, ", " + killed if killed else ""))

    problems = []
    if killed:
        problems.append(killed)
    if cpu > cpu_bound:
        problems.append("took more than %.1f s of processor time" % cpu_bound)
    if peak > memory_bound:
        problems.append("took more than %.0f MB" % (memory_bound / 2**20))
    if expected == "fail" and code == 0:
        problems.append("ended with status 0, expected a failure")
    elif expected != "fail" and code != int(expected):
        problems.append("ended with status %d, expected %s" % (code, expected))
    for problem in problems:
        print("%s: %s" % (label, problem))
    sys.exit(1 if problems else 0)


main()
