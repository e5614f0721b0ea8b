#!/bin/sh
# Makes the sample files in samples/ with the project's own programs: the logos and the film
# by the headless editor from key scripts, the picture by a script, the EPROM image by
# quenvard-tool. The same programs make the same bytes, so tests make them again and compare.
#
#   samples/make_samples.sh BUILD_FOLDER [OUTPUT_FOLDER]   (the output folder: samples/)
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
out=${2:-$here}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The editor keeps a session history; it goes to the scratch folder, not the user's.
export HOME="$work" XDG_STATE_HOME="$work/state"
cd "$work"

# SUNSET.LGO: four logos lettered with the shipped font sets. The chooser (q) opens on the
# first set by name, ANTIQUA; + steps to FIXRUND, then SCHMAL. Q: large, medium, small.
cat > sunset.keys <<'KEYS'
aSUNSET<Enter><wait 300>
<F2><Home>q<Enter>aDB0QV<Enter><wait 300>
<F3><Home>q++<Enter>QaATV DB0QV<Enter>aQUENVARD<Enter><wait 300>
<F4><Home>q+<Enter>QaSUNSET ATV<Enter>a438.5 MHZ<Enter>aDB0QV<Enter>aJO40<Enter><wait 300>
<F1>sSUNSET.LGO<Enter><wait 300>
KEYS
# Each run in a folder of its own: a key script that ends without quitting leaves its session
# broken off, and the next start in that folder would ask to bring it back.
mkdir sunset
(cd sunset && "$build/quenvard-headless" --seed 1 --keys ../sunset.keys)
cp sunset/SUNSET.LGO .

# RAIN.FLM: frame 0 gets its drops, each further frame is the one before it ("b") dragged two
# rows down and one column left ("z"), so the rain falls aslant through the 16 frames.
{
    printf '<Tab>'
    for drop in 3,2 11,14 19,6 26,20 34,3 41,16 49,9 56,24 60,12 7,25 30,11 45,27; do
        column=${drop%,*}
        row=${drop#*,}
        printf '<Home>'
        i=0; while [ "$i" -lt "$column" ]; do printf '<Right>'; i=$((i + 1)); done
        i=1; while [ "$i" -lt "$row" ]; do printf '<Down>'; i=$((i + 1)); done
        printf '3<Down>3<Down>4\n'
    done
    i=1; while [ "$i" -lt 16 ]; do printf 'bz2<Down>z1<Left>\n'; i=$((i + 1)); done
    printf 'sRAIN.FLM<Enter><wait 300>\n'
} > rain.keys
mkdir rain
(cd rain && "$build/quenvard-headless" --seed 1 --keys ../rain.keys)
cp rain/RAIN.FLM .

# sunset.png: a picture to import, a sun over the sea in colour, drawn by sunset_picture.py.
python3 "$here/sunset_picture.py" sunset.png

# OLDCHIP.HEX: a 27C256 in Intel HEX, as if read out of an old logo generator: the logos and
# the film in section 1, section 2 erased.
"$build/quenvard-tool" -q eprom --type 27C256 --format ihex -o OLDCHIP.HEX SUNSET.LGO RAIN.FLM

cp SUNSET.LGO RAIN.FLM sunset.png OLDCHIP.HEX "$out/"
