#!/usr/bin/env bash
# Checks sprite SVGs against what the game's SVG loader (SDL_image's nanosvg) really draws.
# Anything it silently skips (text, clip paths, masks, filters, <use>, <style>, classes) or draws
# wrongly (rgba/hsl/8-digit colours, colour names, bare-fraction gradient coordinates, focal
# points, gradients referenced before they are defined, zero-length dots) is reported as
# file: problem.
#
# Usage: tools/check_svg.sh [file.svg | directory ...]   (default: assets/sprites)
# Exit status: 0 when every file is clean, 1 when any problem was found, 2 on a usage error.
set -u

if [ "$#" -eq 0 ]; then
    set -- "$(dirname "$0")/../assets/sprites"
fi

files=()
for arg in "$@"; do
    if [ -d "$arg" ]; then
        while IFS= read -r f; do files+=("$f"); done < <(find "$arg" -type f -name '*.svg' | sort)
    elif [ -f "$arg" ]; then
        files+=("$arg")
    else
        echo "check_svg: no such file or directory: $arg" >&2
        exit 2
    fi
done

problems=0
report() { echo "$1: $2"; problems=$((problems + 1)); }

for f in "${files[@]}"; do
    if command -v xmllint >/dev/null 2>&1; then
        if ! xmllint --noout "$f" 2>/dev/null; then
            report "$f" "not well-formed XML"
            continue
        fi
    fi

    # One tag per line, comments removed, so a tag split over lines is still seen whole.
    tags=$(perl -0777 -pe 's/<!--.*?-->//gs; s/\s+/ /g; s/(rgb\([^)]*\))/(my $c = $1) =~ s| ||g; $c/ge; s/</\n</g' "$f")

    root=$(grep -m1 -E '^<svg[ >]' <<<"$tags")
    if [ -z "$root" ]; then
        report "$f" "no <svg> root element"
        continue
    fi
    w=$(sed -nE 's/.* width="([0-9.]+)".*/\1/p' <<<"$root")
    h=$(sed -nE 's/.* height="([0-9.]+)".*/\1/p' <<<"$root")
    vb=$(sed -nE 's/.* viewBox="([^"]*)".*/\1/p' <<<"$root")
    if [ -z "$w" ] || [ -z "$h" ] || [ -z "$vb" ]; then
        report "$f" "root needs width, height (plain numbers) and viewBox: the canvas is the sprite's size"
    elif [ "$(echo $vb)" != "0 0 $w $h" ]; then
        report "$f" "viewBox \"$vb\" is not \"0 0 $w $h\""
    fi

    # Elements the loader does not draw (or draws other than a browser would).
    for el in text tspan textPath clipPath mask filter use symbol style image pattern marker \
              foreignObject switch a script; do
        if grep -qE "^<$el([ />]|$)" <<<"$tags"; then
            report "$f" "<$el> is not drawn by the loader"
        fi
    done
    # Attributes that refer to the above, or that need a style sheet.
    for at in class clip-path mask filter href xlink:href; do
        if grep -qE " $at=" <<<"$tags"; then
            report "$f" "attribute $at= is not supported"
        fi
    done
    if grep -qE '(clip-path|mask|filter)[ ]*:' <<<"$tags"; then
        report "$f" "clip-path, mask or filter inside style=\"\" is not supported"
    fi

    # Colours: only #RRGGBB, rgb(), none and url(#id).
    if grep -qiE 'rgba[ ]*\(|hsla?[ ]*\(' <<<"$tags"; then
        report "$f" "rgba()/hsl() colour: use #RRGGBB with an opacity attribute"
    fi
    while IFS= read -r val; do
        [ -z "$val" ] && continue
        case "$val" in
            none|url\(\#*\)) ;;
            \#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]) ;;
            rgb\(*\)) ;;
            *) report "$f" "colour \"$val\" is not #RRGGBB, rgb(), none or url(#id)" ;;
        esac
    done < <(grep -oE '(fill|stroke|stop-color|color)[=:] ?"?[^";> ]+' <<<"$tags" \
             | sed -E 's/^[a-z-]+[=:] ?"?//' | sort -u)

    # Gradients: coordinates as percentages unless in user space; no focal point.
    while IFS= read -r g; do
        [ -z "$g" ] && continue
        id=$(sed -nE 's/.* id="([^"]*)".*/\1/p' <<<"$g")
        if grep -qE ' f[xy]=' <<<"$g"; then
            report "$f" "gradient \"$id\": fx/fy (focal point) is not drawn"
        fi
        if ! grep -q 'gradientUnits="userSpaceOnUse"' <<<"$g"; then
            for c in $(grep -oE ' (x1|y1|x2|y2|cx|cy|r)="[^"]*"' <<<"$g" | sed -E 's/^ //'); do
                case "$c" in
                    *%\") ;;
                    *) report "$f" "gradient \"$id\": $c must be a percentage (or use userSpaceOnUse)" ;;
                esac
            done
        fi
    done < <(grep -E '^<(linear|radial)Gradient[ >]' <<<"$tags")

    # A dot drawn as a zero-length line with round caps ("M5,5 L5,5") is dropped by the loader.
    if grep -qE '[Mm] ?(-?[0-9.]+[, ]-?[0-9.]+) ?[Ll] ?\1 ?("|[MmZz]|$)' <<<"$tags"; then
        report "$f" "zero-length line (a round-capped dot) is not drawn: give it some length or use a circle"
    fi

    # Every url(#id) must name a gradient defined earlier in the file.
    defined=" "
    while IFS= read -r t; do
        if [[ "$t" =~ ^\<(linear|radial)Gradient ]]; then
            id=$(sed -nE 's/.* id="([^"]*)".*/\1/p' <<<"$t")
            case "$defined" in *" $id "*) report "$f" "gradient id \"$id\" defined twice" ;; esac
            defined="$defined$id "
        fi
        for ref in $(grep -oE 'url\(#[^)]*\)' <<<"$t" | sed -E 's/url\(#(.*)\)/\1/'); do
            case "$defined" in
                *" $ref "*) ;;
                *) report "$f" "url(#$ref) used before (or without) its gradient definition" ;;
            esac
        done
    done <<<"$tags"
done

echo "check_svg: ${#files[@]} file(s) checked, $problems problem(s)"
[ "$problems" -eq 0 ]
