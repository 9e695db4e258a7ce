"""count-in-memory.py PID TEXT: how many times TEXT stands in the writable
memory of process PID, read through /proc (as root). Mappings larger than
256 MiB are left out: those are the sanitizers' shadow and reserved space,
which hold no data of the program's own and would take long to read."""
import sys

LARGEST = 256 << 20

pid, text = int(sys.argv[1]), sys.argv[2].encode()
count = 0
with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/mem", "rb", buffering=0) as mem:
    for line in maps:
        span, permissions = line.split()[:2]
        low, high = (int(x, 16) for x in span.split("-"))
        if not permissions.startswith("rw") or high - low > LARGEST:
            continue
        try:
            mem.seek(low)
            count += mem.read(high - low).count(text)
        except OSError:
            continue  # a mapping that cannot be read holds nothing to find
print(count)
