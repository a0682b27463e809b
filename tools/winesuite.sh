# Sourced by tools/wintest and tools/winprogram: runs built Windows test programs under Wine.
# The caller sets:
#   root            the top of the clone (absolute)
#   wine            the wine program
#   dlls            a folder (relative to root) with the libraries the tests load, on WINEPATH
#   tests           an array of the test programs (.exe, absolute or relative to root)
#   known_failures  the list of test functions whose failures are known (each line says why)
#   suite_env       (optional) an array of more NAME=value settings for the test processes

winpath() { echo "Z:${1//\//\\}"; }

# run_suite <label> <results folder> <tests (a regular expression)> <locale> <test functions, each
# "program:function" ("" for all; a program none names runs whole)> [command prefix...]: runs the
# tests; returns 1 on a failure. Wine takes the system's code page from the locale, and the
# character set of the names it gives files from it too: a locale this machine lacks (Debian
# installs only C.UTF-8) leaves Wine unable to make a file whose name is not ASCII.
run_suite() {
    local label=$1 results=$2 only=$3 locale=$4 functions=$5
    shift 5
    [[ $results == /* ]] || results=$root/$results
    local as=("$@")
    local prefix=$results/prefix failed=0 passed=0 failures=0 skipped=0 known=0
    rm -rf "$results"
    mkdir -p "$prefix"
    [[ ${#as[@]} -eq 0 ]] || chown -R 65534:65534 "$results"
    local env=(env WINEPREFIX="$prefix" WINEDEBUG=-all,err+module WINEDLLOVERRIDES="mscoree,mshtml="
        WINEPATH="$(winpath "$root/$dlls")" HOME="$results" LC_ALL="$locale"
        TESSALINE_OTHER_USERS_FILES="${TESSALINE_OTHER_USERS_FILES:-}" "${suite_env[@]}")
    "${as[@]}" "${env[@]}" "$wine" wineboot --init >/dev/null 2>&1 || true
    local count=0
    for exe in "${tests[@]}"; do
        [[ $exe == /* ]] || exe=$root/$exe
        local name result rc=0
        name=$(basename "$exe" .exe)
        [[ $name =~ $only ]] || continue
        count=$((count + 1))
        result=$results/$name.txt
        local chosen=() item
        for item in $functions; do
            [[ ${item%%:*} == "$name" ]] && chosen+=("${item#*:}")
        done
        "${as[@]}" "${env[@]}" timeout 300 "$wine" "$exe" -o "$(winpath "$result"),txt" "${chosen[@]}" \
            >"$results/$name.console" 2>&1 || rc=$?
        local totals
        totals=$(grep -E '^Totals: ' "$result" 2>/dev/null || true)
        if [[ -z $totals ]]; then
            echo "FAIL: $name ended without its totals (exit code $rc; $results/$name.console)"
            # 53 is Wine's "a library was not found" (c0000135); the loader names it on the console.
            tail -n 5 "$results/$name.console" | sed 's/^/    /'
            failed=1
            continue
        fi
        local p f s
        read -r p f s < <(sed -E 's/^Totals: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) skipped.*/\1 \2 \3/' <<<"$totals")
        passed=$((passed + p)) failures=$((failures + f)) skipped=$((skipped + s))
        if ((f > 0 || rc != 0)); then
            # A failure of a function on the known list is shown as known; any other fails the run.
            local unknown=0 line fn
            while IFS= read -r line; do
                fn=$(LC_ALL=C sed -E 's/^FAIL! +: ([A-Za-z0-9_]+::[A-Za-z0-9_]+).*/\1/' <<<"$line")
                if grep -qE "^${fn}[[:space:]]" "$known_failures"; then
                    echo "known under Wine: ${line:0:160}"
                    known=$((known + 1))
                else
                    echo "$line"
                    grep -a -F -A 1 "$line" "$result" | tail -n 1
                    unknown=1
                fi
            done < <(grep -a -E '^FAIL!' "$result")
            if ((unknown || (f == 0 && rc != 0))); then
                ((f > 0)) || echo "FAIL: $name exited with $rc"
                failed=1
            fi
        fi
    done
    "${as[@]}" "${env[@]}" wineserver -k >/dev/null 2>&1 || true
    echo "Under Wine ($label): $count programs, $passed passed, $failures failed ($known of them known: $known_failures), $skipped skipped"
    return $failed
}
