#!/usr/bin/env bash
# Regenerates resources/<number>.png, the program's 68 named pictures,
# resources/icons/ (the application icon at each size of the desktop's icon
# theme, and its scalable drawing) and resources/LICENSE-flags.txt.
#
#   tools/make_pictures.sh [--drawn-only] [OUTDIR]   (OUTDIR defaults to resources/)
#
# --drawn-only makes only the pictures tools/picgen.py draws, without the flag
# set (and so without npm). Some pictures are made twice: <number>.png at
# the layouts' size and <number>@2x.png at twice that, which the program shows
# on displays of two or more device pixels per unit.
#
# Needs (Debian 12): npm, librsvg2-bin, imagemagick, python3, fonts-dejavu-core.
# Team flags come from the npm package flag-icons (MIT), fetched with `npm pack`
# into a temporary folder; every other picture is drawn by tools/picgen.py.
set -euo pipefail

FLAG_SET=flag-icons
FLAG_SET_VERSION=7.6.0
FLAG_SET_SHA256=99d6feb80562dcaa83700ef184094d7c7b6587cc216b3fab1546cb1643e611a9
# Background assumed behind the anti-aliased edges of white-transparent pictures:
# the light grey of a window. The transparent areas themselves are pure white.
MATTE='#EFEFEF'

drawn_only=0
if [[ ${1:-} == --drawn-only ]]; then
  drawn_only=1
  shift
fi

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:-$root/resources}
mkdir -p "$out"
out=$(cd "$out" && pwd)

tools=(rsvg-convert convert python3)
((drawn_only)) || tools+=(npm)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "make_pictures: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Deterministic PNGs: no time stamps, no other metadata.
png_opts=(-strip -define png:exclude-chunks=date,time)

# flag <svg> <png>: a 25 x 16 flag with a faint frame, so that white flags
# (England, Japan) still show their edge on a white page.
flag() {
  rsvg-convert -w 25 -h 16 "$1" -o "$work/raw.png"
  convert "$work/raw.png" -background white -alpha remove -alpha off \
    \( -size 25x16 xc:none +antialias -fill none -stroke '#00000048' -strokewidth 1 \
       -draw 'rectangle 0,0 24,15' \) -composite "${png_opts[@]}" "PNG24:$2"
}

# picture <svg> <w> <h> <kind> <png>
picture() {
  local svg=$1 w=$2 h=$3 kind=$4 png=$5
  if [[ $kind == flag ]]; then flag "$svg" "$png"; return; fi
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$work/raw.png"
  case $kind in
    plain)
      convert "$work/raw.png" -background white -alpha remove -alpha off "${png_opts[@]}" "PNG24:$png" ;;
    alpha)
      convert "$work/raw.png" "${png_opts[@]}" "PNG32:$png" ;;
    white)
      # Opaque result: pure white where the drawing is (nearly) transparent,
      # the drawing over the matte elsewhere, and no pure white inside it.
      convert "$work/raw.png" -background "$MATTE" -alpha remove -alpha off \
        -fill '#FEFEFE' -opaque '#FFFFFF' "$work/opaque.png"
      convert "$work/raw.png" -alpha extract -threshold 20% "$work/mask.png"
      convert -size "${w}x${h}" xc:white "$work/opaque.png" "$work/mask.png" -composite \
        "${png_opts[@]}" "PNG24:$png" ;;
    *) echo "make_pictures: unknown kind $kind" >&2; exit 1 ;;
  esac
}

# 1. The flag set.
count=0
if ((!drawn_only)); then
  (cd "$work" && npm pack --silent "$FLAG_SET@$FLAG_SET_VERSION" >/dev/null)
  tarball="$work/$FLAG_SET-$FLAG_SET_VERSION.tgz"
  echo "$FLAG_SET_SHA256  $tarball" | sha256sum --check --quiet - || {
    echo "make_pictures: $FLAG_SET $FLAG_SET_VERSION is not the tarball these pictures were made from" >&2
    exit 1
  }
  mkdir "$work/flagset"
  tar -xzf "$tarball" -C "$work/flagset"
  set_dir="$work/flagset/package"

  while IFS=$'\t' read -r number name code; do
    [[ -z $number || $number == \#* ]] && continue
    flag "$set_dir/flags/4x3/$code.svg" "$out/$number.png"
    count=$((count + 1))
  done <"$here/flags.tsv"

  {
    echo "The $count team flags listed in tools/flags.tsv (see also resources/NOTICE.md)"
    echo "are rendered from the npm package $FLAG_SET $FLAG_SET_VERSION"
    echo "(https://github.com/lipis/flag-icons), files flags/4x3/<code>.svg."
    echo "Its licence follows."
    echo
    cat "$set_dir/LICENSE"
  } >"$out/LICENSE-flags.txt"
fi

# 2. Our own pictures.
python3 "$here/picgen.py" "$work/svg" >"$work/manifest"
while read -r number w h kind name; do
  mkdir -p "$(dirname "$out/$number.png")"
  picture "$work/svg/$number.svg" "$w" "$h" "$kind" "$out/$number.png"
  count=$((count + 1))
done <"$work/manifest"
# The application icon's drawing, for the icon theme's scalable size.
cp "$work/svg/icons/256.svg" "$out/icons/scalable.svg"

echo "make_pictures: $count pictures in $out"
