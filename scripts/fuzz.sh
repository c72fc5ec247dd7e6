#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UBSan) and fuzzes
# each reader for SECONDS (default 60), starting from seeds made of tests/data and the
# sample skins; new inputs stay in build/fuzz/corpus/<target>.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#   scripts/fuzz.sh --smoke     every target over its seeds only (CI: the same inputs every run)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
smoke=0
if [[ ${1:-} == --smoke ]]; then
    smoke=1
    seconds=5
    shift
elif [[ ${1:-} =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    targets=(gfx_header_fuzzer classic_font_fuzzer skin_document_fuzzer mask_values_fuzzer
             packed_skin_fuzzer image_fuzzer skin_folder_fuzzer preview_record_fuzzer)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

corpus=build/fuzz/corpus
seed() { # seed TARGET FILE...
    mkdir -p "$corpus/$1"
    local target=$1
    shift
    for file in "$@"; do
        [[ -f $file ]] && cp "$file" "$corpus/$target/seed-$(basename "$file")"
    done
    return 0
}
seed gfx_header_fuzzer tests/data/headers/*.h
seed classic_font_fuzzer tests/data/classic/*.c
seed skin_document_fuzzer data/skins/*/Options.dat data/Sections.ini
seed skin_folder_fuzzer data/skins/*/Options.dat
seed image_fuzzer data/skins/*/*.PNG data/splash/logo.png
# One mask or gradient value a file.
mkdir -p "$corpus/mask_values_fuzzer"
grep -h -o -E '(MASK|GRADIENTDATA[0-9]?)[^=]*=.+' data/skins/*/Options.dat | cut -d= -f2- | tr -d '\r' |
    sort -u | head -n 200 | awk -v dir="$corpus/mask_values_fuzzer" '{ printf "%s", $0 > (dir "/seed-" NR) }'
# The sample skins packed as the tool packs them.
mkdir -p "$corpus/packed_skin_fuzzer"
python3 - "$corpus/packed_skin_fuzzer" data/skins/*/ <<'PY'
import os, struct, sys, zlib
out = sys.argv[1]
for folder in sys.argv[2:]:
    names = sorted(n for n in os.listdir(folder) if n.upper() != "PREVIEW.PNG")
    data = b"VNzf" + struct.pack("<I", len(names))
    for name in names:
        body = open(os.path.join(folder, name), "rb").read()
        data += struct.pack("<I", len(name)) + name.upper().encode() + struct.pack("<I", len(body)) + zlib.compress(body, 7)
    open(os.path.join(out, "seed-" + os.path.basename(folder.rstrip("/")) + ".asz"), "wb").write(data)
PY
# Preview records as the editor sends them: the description inside the record, one
# travelling after it, and each record as the data copy's message frame.
mkdir -p "$corpus/preview_record_fuzzer"
python3 - "$corpus/preview_record_fuzzer" data/skins/*/Options.dat <<'PY'
import os, struct, sys
out = sys.argv[1]
def record(name, folder, description):
    data = bytearray(40773)
    data[0:4] = struct.pack("<I", 0xA400)
    data[4:4 + len(name)] = name
    data[260:260 + len(folder)] = folder
    if len(description) < 40001:
        data[772:772 + len(description)] = description
        return bytes(data)
    return bytes(data) + description
def frame(payload):
    return struct.pack("<IIIqqI", 0x4B565046, 0x4A, 1, 2, 7, len(payload)) + payload
def save(name, data):
    open(os.path.join(out, "seed-" + name), "wb").write(data)
for path in sys.argv[2:]:
    name = os.path.basename(os.path.dirname(path)).encode()[:127]
    text = open(path, "rb").read().replace(b"\0", b"").replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
    rec = record(name, b"/home/u/skins/", text)
    save(name.decode() + ".rec", rec)
    save(name.decode() + ".frame", b"\0" + frame(rec))
save("long.rec", record(b"Long", b"/s/", b"[GLOBALINFO]\r\n" + b"X" * 41000))
# Short inputs patch a valid record: the magic, then a name.
save("patches", bytes([0, 0, 4, 0, 0xA4, 0, 0, 0x10, 0x01, 3]) + b"Sky")
PY

status=0
passed=0
failed=0
for target in "${targets[@]}"; do
    binary=build/fuzz/bin/$target
    if [[ $smoke -eq 1 ]]; then
        if "$binary" -runs=0 "$corpus/$target" 2>&1 | tail -n 1 | sed "s/^/$target: /"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            status=1
        fi
        continue
    fi
    # "Done N runs in S second(s)" is the execution count of the run.
    "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=0 \
        "$corpus/$target" 2>&1 | grep -E '^Done|ERROR|SUMMARY' | sed "s/^/$target: /" || status=1
done
[[ $smoke -eq 1 ]] && echo "fuzz seeds: $passed passed, $failed failed"
exit $status
