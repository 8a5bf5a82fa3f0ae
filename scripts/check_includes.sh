#!/usr/bin/env bash
# Fails when an #include "..." runs against the layer order: the module sees only the API in
# win16/include; so does the Desktop program (control_panel/), which besides it includes only the
# module's headers it is built on (the cpArrow, the settings writer, the module's state); the
# module never includes it. KERNEL and GDI sit on core, USER on KERNEL and GDI, all of them reach
# the hosts only through the host interface (win16/host/*.h). Each host (a folder of win16/host)
# sees its own folder, the host interface, core, the API and the X library (win16/host/xlib), never
# another host's folder; the X library sees what a host sees. The program (win16/program, the
# watcher included), the tests, the benchmarks and the fuzz targets may look anywhere.
# With --edges it prints every edge between layers and how many include lines make it.
set -euo pipefail
cd "$(dirname "$0")/.."

# layer_of PATH sets layer.
layer_of() {
    case "$1" in
    win16/include/*) layer=api ;;
    win16/core/*) layer=core ;;
    win16/kernel/*) layer=kernel ;;
    win16/gdi/*) layer=gdi ;;
    win16/user/*) layer=user ;;
    win16/program/*) layer=program ;;
    win16/host/xlib/*) layer=xlib ;;
    win16/host/*/*)
        layer=${1#win16/host/}
        layer=host:${layer%%/*}
        ;;
    win16/host/*) layer=host-interface ;;
    win16/*) layer=platform ;;
    tools/*) layer=tools ;;
    tests/* | bench/* | fuzz/*) layer=tests ;;
    control_panel/*) layer=control-panel ;;
    shell/* | settings/* | animation/* | config/* | password/* | controls/* | resources/*) layer=module ;;
    *) layer=other ;;
    esac
}

# The layers each layer may include besides itself; every host:NAME follows host.
declare -A allowed=(
    [module]="api"
    [control-panel]="api"
    [api]=""
    [core]="api"
    [kernel]="core api host-interface"
    [gdi]="core api host-interface"
    [user]="kernel gdi core api host-interface"
    [platform]="user kernel gdi core api host-interface"
    [host-interface]="core api"
    [host]="host-interface xlib core api"
    [xlib]="host-interface core api"
    [tools]="core api"
    [program]="*"
    [tests]="*"
    [other]="*"
)

# The module's headers the Desktop program may include: it places the cpArrow, whose repeat timer is
# made for the module's instance, and saves through the settings writer.
control_panel_sees=" controls/arrow_control.h controls/scroll_step.h settings/settings.h shell/saver_state.h "

# resolve DIR NAME sets target to the repository file an include names, searched as the build's
# include folders do; empty when it is none of ours.
resolve() {
    local candidate
    target=""
    for candidate in "$1/$2" "$2" "win16/include/$2" "resources/$2" "tools/$2" "tests/$2"; do
        if [ -f "$candidate" ]; then
            [[ "$candidate" == *..* ]] && candidate=$(realpath --relative-to=. "$candidate")
            target="$candidate"
            return
        fi
    done
}

edges_only=false
[ "${1:-}" = "--edges" ] && edges_only=true

failures=0
edges=()
while IFS= read -r file; do
    layer_of "$file"
    from=$layer
    while IFS= read -r name; do
        resolve "${file%/*}" "$name"
        [ -n "$target" ] || continue
        layer_of "$target"
        to=$layer
        [ "$to" = "$from" ] && continue
        edges+=("$from -> $to")
        rule=${allowed[${from%%:*}]}
        [ "$rule" = "*" ] && continue
        [ "$from" = control-panel ] && [[ "$control_panel_sees" == *" $target "* ]] && continue
        case " $rule " in
        *" $to "*) ;;
        *)
            echo "$file: includes $target ($from may not include $to)" >&2
            failures=$((failures + 1))
            ;;
        esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files '*.h' '*.cpp' '*.rc' 2>/dev/null || find . -name '*.h' -o -name '*.cpp' -o -name '*.rc' | sed 's|^\./||')

if $edges_only; then
    printf '%s\n' "${edges[@]}" | sort | uniq -c | sort -k2
    exit 0
fi
if [ "$failures" -gt 0 ]; then
    echo "check_includes: $failures include(s) against the layer order" >&2
    exit 1
fi
echo "check_includes: every include follows the layer order"
