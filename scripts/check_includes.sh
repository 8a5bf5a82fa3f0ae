#!/usr/bin/env bash
# Fails when an #include "..." runs against the layer order: the module sees only the API in
# win16/include; so does the Desktop program (control_panel/), which besides it includes only the
# module's headers it is built on (the cpArrow, the settings writer, the module's state); the
# module never includes it. KERNEL and GDI sit on core, USER on KERNEL and GDI, all of them reach
# the hosts only through the host interface (win16/host/*.h). Each host (a folder of win16/host)
# sees its own folder, the host interface, core, the API, the X library (win16/host/xlib) and the
# keysyms' virtual keys (win16/host/keysyms), never another host's folder; the X library and the
# keysyms see what a host sees. The program (win16/program, the watcher included), the tests, the
# benchmarks and the fuzz targets may look anywhere.
# With --edges it prints every edge between layers and how many include lines make it.
# With --links BUILD it checks the built archives instead: a host's archive (win16_NAME for each
# folder win16/host/NAME) calls nothing the platform's archive (win16) defines but the host
# interface (namespace win16::host), so no function of KERNEL, USER or GDI, the API's included.
set -euo pipefail
mode=${1:-}
[ "$mode" = "--links" ] && links_build=$(realpath -m "${2:?--links needs the build folder}")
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
    win16/host/keysyms/*) layer=keysyms ;;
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
    [host]="host-interface xlib keysyms core api"
    [xlib]="host-interface core api"
    [keysyms]="host-interface core api"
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

# check_links BUILD: the hosts' calls into the platform, from the symbols of the built archives.
check_links() {
    local build=$1
    local platform=$build/libwin16.a
    if [ ! -f "$platform" ]; then
        echo "check_includes: no $platform; build first" >&2
        exit 2
    fi
    # What the platform defines for others to call (strong symbols; templates and inline functions
    # are weak), demangled; the host interface, with its vtables, typeinfos and thunks, is what a
    # host may call.
    local -a mangled plain
    mapfile -t mangled < <(nm -g --defined-only --format=posix "$platform" | awk '$2 ~ /^[TDBRGS]$/ {print $1}' | sort -u)
    mapfile -t plain < <(printf '%s\n' "${mangled[@]}" | c++filt)
    local -A defined=() interface=()
    local i
    local host_interface='^((vtable|typeinfo( name)?|VTT|construction vtable|guard variable) for |((non-)?virtual|covariant return) thunk to )?win16::host::'
    for i in "${!mangled[@]}"; do
        defined[${mangled[i]}]=${plain[i]}
        [[ "${plain[i]}" =~ $host_interface ]] && interface[${mangled[i]}]=1
    done

    local failures=0 folder host archive member symbol summary=""
    for folder in win16/host/*/; do
        host=$(basename "$folder")
        archive=$build/libwin16_$host.a
        if [ ! -f "$archive" ]; then
            echo "check_includes: no $archive for win16/host/$host" >&2
            exit 2
        fi
        local -A used=()
        while read -r member symbol; do
            [ -n "${defined[$symbol]:-}" ] || continue
            if [ -n "${interface[$symbol]:-}" ]; then
                used[$symbol]=1
                continue
            fi
            echo "win16/host/$host/${member%.o}: calls ${defined[$symbol]} (a host calls the platform only through win16/host/*.h)" >&2
            failures=$((failures + 1))
        done < <(nm -A -u --format=posix "$archive" | sed -n 's/^[^[]*\[\([^]]*\)\]: \([^ ]*\) U.*/\1 \2/p')
        summary+="${summary:+, }$host ${#used[@]}"
        unset used
    done
    if [ "$failures" -gt 0 ]; then
        echo "check_includes: $failures call(s) from a host into the platform past the host interface" >&2
        exit 1
    fi
    echo "check_includes: the hosts call the platform only through the host interface (host interface functions called: $summary)"
}

if [ "$mode" = "--links" ]; then
    check_links "$links_build"
    exit 0
fi
edges_only=false
[ "$mode" = "--edges" ] && edges_only=true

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
