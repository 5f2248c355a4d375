#!/usr/bin/env bash
# Remakes every sound of the game into assets/sounds/ (OGG Vorbis, mono, 44100 Hz) and writes
# the manifest assets/sounds/sounds.json that maps the game's sound names and cue slots to files.
#
# Needs only Debian packages: sox, espeak-ng, vorbis-tools (oggenc), plus coreutils and awk.
#   apt-get install -y --no-install-recommends sox espeak-ng vorbis-tools
#
# The output is byte-identical from run to run: sox runs with fixed random seeds and without
# dither (-R -D), and oggenc gets a fixed stream serial (-s 1).
#
# Usage: tools/make_sounds.sh            remake everything and print durations and peaks
set -euo pipefail
export LC_ALL=C

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/assets/sounds"
for tool in sox soxi espeak-ng oggenc awk; do
    command -v "$tool" >/dev/null || {
        echo "make_sounds: '$tool' is missing (apt-get install sox espeak-ng vorbis-tools)" >&2
        exit 1
    }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"
rm -f "$OUT"/*.ogg

RATE=44100
FLOAT=(-e floating-point -b 32)   # intermediates: float, so sums may pass 1.0 before levelling

# ---------------------------------------------------------------------------------------------
# Building blocks. File arguments are names inside the scratch folder.

w() { printf '%s/%s.wav' "$WORK" "$1"; }
sx() { sox -R -D -V1 "$@"; }

# gen OUT sox-effects...     render from nothing (synth, trim for silence) at 44100 Hz mono
gen() { local o=$1; shift; sx -r "$RATE" -c 1 -n "${FLOAT[@]}" "$(w "$o")" "$@"; }
# fx IN OUT sox-effects...   process one file into another
fx() { local i=$1 o=$2; shift 2; sx "$(w "$i")" "${FLOAT[@]}" "$(w "$o")" "$@"; }
# mixv OUT VOL IN [VOL IN]... sum of the inputs, each scaled; shorter ones end in silence
mixv() {
    local o=$1 args=(); shift
    while (($#)); do args+=(-v "$1" "$(w "$2")"); shift 2; done
    if ((${#args[@]} == 2)); then sx "${args[@]}" "${FLOAT[@]}" "$(w "$o")"
    else sx -m "${args[@]}" "${FLOAT[@]}" "$(w "$o")"; fi
}
# chain OUT IN... one after the other
chain() { local o=$1 args=() f; shift; for f; do args+=("$(w "$f")"); done; sx "${args[@]}" "${FLOAT[@]}" "$(w "$o")"; }
# place OUT LEN [SECONDS VOL IN]...  events laid out on a silent bed of LEN seconds
place() {
    local o=$1 len=$2 n=0 parts=(); shift 2
    gen "${o}__bed" trim 0 "$len"
    parts+=(1 "${o}__bed")
    while (($#)); do
        fx "$3" "${o}__$n" pad "$1"
        parts+=("$2" "${o}__$n")
        n=$((n + 1)); shift 3
    done
    mixv "${o}__all" "${parts[@]}"
    fx "${o}__all" "$o" trim 0 "$len"
}
# noise OUT SECONDS TYPE OFFSET filters... [-- effects...]
# Filtered noise; OFFSET seconds of warm-up are dropped, which also keeps layers of the same
# noise type from being copies of each other (every run starts the generator at the same seed).
noise() {
    local o=$1 len=$2 type=$3 off=$4 pre=(); shift 4
    # brown noise is mostly rumble below hearing; dropping it keeps loops from drifting off zero
    [[ $type == brownnoise ]] && pre+=(highpass 60)
    while (($#)) && [[ $1 != -- ]]; do pre+=("$1"); shift; done
    (($#)) && shift
    gen "$o" synth "$(awk -v a="$len" -v b="$off" 'BEGIN{print a + b + 0.1}')" "$type" "${pre[@]}" \
        trim "$(awk -v b="$off" 'BEGIN{print b + 0.1}')" "$len" "$@"
}
# loopify IN OUT LEN XFADE (samples): a seamless loop of LEN samples. The audio after LEN is
# cross-faded over the start, so the last sample runs on into the first as in the source.
loopify() {
    local i=$1 o=$2 n=$3 x=$4
    fx "$i" "${o}__h" trim 0 "${x}s" fade q "${x}s"
    fx "$i" "${o}__t" trim "${n}s" "${x}s" fade q 0 "${x}s" "${x}s"
    fx "$i" "${o}__b" trim "${x}s" "$((n - x))s"
    mixv "${o}__x" 1 "${o}__h" 1 "${o}__t"
    chain "$o" "${o}__x" "${o}__b"
}
# wrap IN OUT LEN (samples): fold everything after LEN back onto the start (ringing tails of a
# loop belong to its beginning).
wrap() {
    local i=$1 o=$2 n=$3
    fx "$i" "${o}__a" trim 0 "${n}s"
    fx "$i" "${o}__b" trim "${n}s"
    mixv "$o" 1 "${o}__a" 1 "${o}__b"
}
# zerostart IN OUT: turn a loop so that it begins on a rising zero crossing near its top;
# the cycle is rotated, not cut, so it still runs on seamlessly, and a first start does not click.
zerostart() {
    local zc
    zc=$(sox "$(w "$1")" -t dat - trim 0 4410s | awk '
        /^;/ { next }
        { v = $2; if (!found && n > 0 && prev <= 0 && v > 0) { print n; found = 1 } prev = v; n++ }')
    zc=${zc:-0}
    if ((zc == 0)); then fx "$1" "$2"; return; fi
    fx "$1" "$2__head" trim 0 "${zc}s"
    fx "$1" "$2__tail" trim "${zc}s"
    chain "$2" "$2__tail" "$2__head"
}
# pluck OUT SECONDS TYPE FREQ: soft attack, decay to silence at the end
pluck() {
    gen "$1" synth "$2" "$3" "$4" fade h 0.005 fade t 0 "$2" "$(awk -v d="$2" 'BEGIN{print d - 0.005}')" \
        fade t 0 "$2" "$2"
}
# bell OUT SECONDS FREQ: a round struck tone (fundamental, soft octave, quick twelfth)
bell() {
    local f2 f3
    f2=$(awk -v f="$3" 'BEGIN{print 2 * f}'); f3=$(awk -v f="$3" 'BEGIN{print 3 * f}')
    pluck "$1__1" "$2" sine "$3"
    gen "$1__2" synth "$2" sine "$f2" fade h 0.004 fade l 0 "$2" "$(awk -v d="$2" 'BEGIN{print d - 0.004}')"
    gen "$1__3" synth 0.12 sine "$f3" fade h 0.004 fade l 0 0.12 0.116
    mixv "$1" 0.7 "$1__1" 0.22 "$1__2" 0.07 "$1__3"
}
# blip OUT SECONDS TYPE FREQ[-FREQ2] [FADE-TYPE]: a short tone or sweep with a quick decay
blip() {
    local ft=${5:-l}
    gen "$1" synth "$2" "$3" "$4" fade h 0.004 fade "$ft" 0 "$2" "$(awk -v d="$2" 'BEGIN{print d - 0.004}')"
}

# hz NOTE: frequency of a note name such as C5, F#4, Bb3 (A4 = 440 Hz)
hz() {
    local l=${1:0:1} rest=${1:1} acc=0 s
    case $l in C) s=0 ;; D) s=2 ;; E) s=4 ;; F) s=5 ;; G) s=7 ;; A) s=9 ;; B) s=11 ;; esac
    case $rest in \#*) acc=1; rest=${rest:1} ;; b*) acc=-1; rest=${rest:1} ;; esac
    awk -v m=$(((rest + 1) * 12 + s + acc)) 'BEGIN{printf "%.3f", 440 * 2 ^ ((m - 69) / 12)}'
}

# finish IN NAME PEAK-dB [sox-effects...]: final effects, peak level, 16-bit, Vorbis
finish() {
    local i=$1 n=$2 pk=$3; shift 3
    sx "$(w "$i")" -b 16 -e signed-integer "$(w "final_$n")" "$@" gain -n "$pk"
    oggenc -Q -q 3 -s 1 -o "$OUT/$n.ogg" "$(w "final_$n")"
}

# say NAME TEXT: spoken line in the bright, slow voice, trimmed of silence, at 44100 Hz
SPOKEN=()
say() {
    SPOKEN+=("$1")
    espeak-ng -v en-us+Annie -p 75 -s 130 -g 2 -w "$(w "say_$1_raw")" "$2"
    fx "say_$1_raw" "say_$1" rate -v "$RATE" highpass 90 lowpass 7500 \
        silence 1 0.005 0.3% reverse silence 1 0.005 0.3% fade q 0.03 reverse \
        fade q 0.005 pad 0.02 0.03
    finish "say_$1" "$1" -4.5
}

# ---------------------------------------------------------------------------------------------
# Buttons and small interface sounds (all under 0.15 s)

# "Clicked": the standard button press, a soft rounded pop
blip c1 0.07 sine 1100-520 q
blip c2 0.05 sine 2200-1040 q
mixv clicked 0.8 c1 0.12 c2
finish clicked clicked -4.5

# "click": the next-scene buttons of the batter kitchen, a light wooden tick
blip k1 0.06 sine 950
noise k2 0.04 brownnoise 0.11 lowpass 3000 -- fade h 0.003 fade l 0 0.04 0.037
mixv click 0.8 k1 0.3 k2
finish click click -4.5

# pick-up sound a drag tool plays while an object is held
blip pu 0.11 sine 350-760 q
finish pu pick_up -6 fade q 0.01 0.11 0.07

# twelve varied taps for the cue board's random click (Click_s)
blip cl0 0.07 sine 400-1000 q
finish cl0 click_bubble -4.5
blip cl1a 0.05 sine 1000; noise cl1b 0.03 brownnoise 0.21 lowpass 2500 -- fade h 0.003 fade l 0 0.03 0.027
mixv cl1 0.8 cl1a 0.3 cl1b; finish cl1 click_wood -4.5
blip cl2 0.06 sine 600-1400 q
finish cl2 click_drop -4.5 fade q 0.004 0.06 0.03
blip cl3 0.07 triangle 880
finish cl3 click_blip -4.5 lowpass 4000
blip cl4a 0.09 sine 300-190; blip cl4b 0.04 sine 620
mixv cl4 0.8 cl4a 0.25 cl4b; finish cl4 click_knock -4.5
gen cl5 synth 0.13 pluck 660 lowpass 3500 fade h 0.004 fade q 0 0.13 0.1
finish cl5 click_pluck -4.5
blip cl6 0.06 sine 1000-1600 q
finish cl6 click_chirp -4.5
bell cl7 0.13 1568
finish cl7 click_bell -5.5
blip cl8 0.09 sine 520-340 q
finish cl8 click_boop -4.5
blip cl9a 0.05 sine 700; noise cl9b 0.03 brownnoise 0.33 lowpass 1800 -- fade h 0.003 fade l 0 0.03 0.027
mixv cl9 0.8 cl9a 0.3 cl9b; finish cl9 click_tock -4.5
blip cl10a 0.06 sine 2093; blip cl10b 0.07 sine 2637
place cl10 0.12 0 0.6 cl10a 0.045 0.5 cl10b; finish cl10 click_twinkle -5
blip cl11a 0.045 sine 800-300; noise cl11b 0.012 pinknoise 0.41 lowpass 3000 -- fade h 0.003 fade l 0 0.012 0.009
mixv cl11 0.8 cl11a 0.3 cl11b; finish cl11 click_pop -4.5

# light switch: a click with a small tone going up (on) or down (off)
blip ls1 0.03 sine 1200; blip ls2 0.12 sine 500-900 q; blip ls3 0.12 sine 800-420 q
place lon 0.14 0 0.6 ls1 0.015 0.35 ls2; finish lon light_on -4.5
place loff 0.14 0 0.6 ls1 0.015 0.35 ls3; finish loff light_off -4.5

# ---------------------------------------------------------------------------------------------
# Chimes, jingles and bells (happy feedback)

# "play": the Play buttons, a rising marimba run C-E-G-C
for n in C5 E5 G5; do pluck "pl_$n" 0.3 triangle "$(hz "$n")"; done
pluck pl_C6 0.5 triangle "$(hz C6)"
place play 0.78 0 0.5 pl_C5 0.08 0.5 pl_E5 0.16 0.5 pl_G5 0.26 0.6 pl_C6
finish play play -4.5 lowpass 5000

# "selection": choosing something, two soft bells going up
bell se1 0.35 "$(hz G5)"; bell se2 0.4 "$(hz D6)"
place selection 0.5 0 0.6 se1 0.09 0.6 se2
finish selection selection -5

# "correct": a grace note and a bright two-note chord
bell co1 0.2 "$(hz G5)"; bell co2 0.5 "$(hz C6)"; bell co3 0.5 "$(hz E6)"
place correct 0.62 0 0.5 co1 0.1 0.5 co2 0.1 0.4 co3
finish correct correct -5

# "ding": the oven is done, one bell with a slow shimmer
bell di1 1.3 880; bell di2 1.3 882.5
mixv ding 0.6 di1 0.4 di2
finish ding ding -5

# task done (slicing game cheer): G-B-D with a sparkle
bell td1 0.3 "$(hz G5)"; bell td2 0.3 "$(hz B5)"; bell td3 0.55 "$(hz D6)"; bell td4 0.3 "$(hz G6)"
place task 0.78 0 0.5 td1 0.08 0.5 td2 0.16 0.5 td3 0.3 0.25 td4
finish task task_done -5

# card match: two quick bells a fifth apart
bell cm1 0.3 "$(hz C6)"; bell cm2 0.45 "$(hz G6)"
place cm 0.55 0 0.6 cm1 0.1 0.45 cm2
finish cm card_match -5

# time up (card game): three soft bells falling to the home note, a kind "all done"
bell tu1 0.35 "$(hz G5)"; bell tu2 0.35 "$(hz E5)"; bell tu3 0.7 "$(hz C5)"
place tu 1.0 0 0.5 tu1 0.18 0.5 tu2 0.36 0.55 tu3
finish tu time_up -6

# particle sounds: sparkle, poof, magic
i=0; args=()
for n in G6 E6 C6 A5 G5; do
    bell "sp_$n" 0.25 "$(hz "$n")"; args+=("$(awk -v k=$i 'BEGIN{print k * 0.05}')" 0.4 "sp_$n"); i=$((i + 1))
done
place sparkle 0.5 "${args[@]}"
finish sparkle sparkle -6 lowpass 6000
noise pf1 0.32 pinknoise 0.17 lowpass 1400 highpass 120 -- fade q 0.02 0.32 0.27
blip pf2 0.2 sine 140-60 q
mixv poof 0.7 pf1 0.4 pf2
finish poof poof -5
gen mg1 synth 0.6 sine 600-1800 tremolo 16 40 fade h 0.1 0.6 0.35
bell mg2 0.25 "$(hz E6)"; bell mg3 0.3 "$(hz B6)"
place magic 0.72 0 0.5 mg1 0.3 0.25 mg2 0.42 0.2 mg3
finish magic magic -6 lowpass 6000

# celebrations: a ta-da chord and a cascade of chimes
pluck td_a 0.12 triangle "$(hz G4)"
for n in C5 E5 G5 C6; do gen "tdc_$n" synth 1.1 triangle "$(hz "$n")" fade h 0.01 1.1 0.8; done
mixv tdchord 0.3 tdc_C5 0.3 tdc_E5 0.3 tdc_G5 0.2 tdc_C6
place tada 1.35 0 0.6 td_a 0.14 0.6 td_a 0.24 1 tdchord
finish tada tada -4.5 lowpass 4500
i=0; args=()
for n in C5 D5 E5 G5 A5 C6 D6 E6 G6; do
    bell "ch_$n" 0.4 "$(hz "$n")"; args+=("$(awk -v k=$i 'BEGIN{print k * 0.09}')" 0.45 "ch_$n"); i=$((i + 1))
done
place chimes 1.2 "${args[@]}"
finish chimes chimes -5 lowpass 6000

# object changes: three magic swishes
gen oc1 synth 0.45 sine 500-1500 fade h 0.05 0.45 0.3
bell oc1b 0.3 "$(hz C6)"
place object_change_1 0.55 0 0.5 oc1 0.25 0.4 oc1b
finish object_change_1 object_change_1 -5
noise oc2a 0.4 pinknoise 0.27 sinc 600-4000 -- fade h 0.15 0.4 0.25
bell oc2b 0.3 "$(hz E6)"; bell oc2c 0.3 "$(hz A5)"
place object_change_2 0.55 0 0.5 oc2a 0.18 0.4 oc2b 0.26 0.35 oc2c
finish object_change_2 object_change_2 -5 lowpass 6000
gen oc3 synth 0.4 sine 1400-700 tremolo 20 50 fade h 0.02 0.4 0.3
bell oc3b 0.3 "$(hz G5)"
place object_change_3 0.5 0 0.5 oc3 0.2 0.4 oc3b
finish object_change_3 object_change_3 -5

# ---------------------------------------------------------------------------------------------
# Kitchen and room steps (under 1.5 s)

# "brush": a sponge, towel or grater stroke
noise br 0.38 pinknoise 0.13 sinc 500-4500 tremolo 30 40 -- fade h 0.1 0.38 0.22
finish br brush -5

# "hammer" (and "Hammer"): a toy hammer knocking four times, evenly spaced, so it may also loop
knock() { # OUT PITCH-FACTOR
    local p=$2
    blip "$1__a" 0.12 sine "$(awk -v p="$p" 'BEGIN{print 160 * p "-" 80 * p}')"
    blip "$1__b" 0.07 sine "$(awk -v p="$p" 'BEGIN{print 700 * p "-" 480 * p}')"
    noise "$1__c" 0.03 brownnoise 0.5 lowpass 2500 -- fade h 0.003 fade l 0 0.03 0.027
    mixv "$1__m" 0.6 "$1__a" 0.45 "$1__b" 0.2 "$1__c"
    fx "$1__m" "$1" pad 0 0.3 trim 0 15876s    # one knock every 0.36 s
}
knock hk1 1; knock hk2 0.88
chain hammer hk1 hk2 hk1 hk2
finish hammer hammer -4.5

# "cut": a knife swish ending in a chop on the board
noise ct1 0.07 whitenoise 0.19 sinc 1500-5000 -- fade q 0.05 0.07 0.02
blip ct2 0.12 sine 240-110
noise ct3 0.04 brownnoise 0.23 lowpass 1800 -- fade h 0.003 fade l 0 0.04 0.037
place cut 0.2 0 0.25 ct1 0.06 0.8 ct2 0.06 0.3 ct3
finish cut cut -4.5 lowpass 6000

# "egg break": the shell cracks (a tap and three little crackles)
blip eb0 0.03 sine 1400-900
for k in 1 2 3; do noise "eb$k" 0.024 whitenoise "0.$((k + 30))" sinc 1200-4500 -- fade h 0.003 fade l 0 0.024 0.021; done
place egg_break 0.22 0 0.5 eb0 0.035 0.5 eb1 0.065 0.35 eb2 0.11 0.25 eb3
finish egg_break egg_break -4.5 lowpass 6000

# "egg": a crack, then the egg drops into the bowl (two plops)
blip eg1 0.09 sine 250-650 q; blip eg2 0.06 sine 320-800 q
place egg 0.38 0 0.4 eb0 0.03 0.35 eb1 0.12 0.7 eg1 0.26 0.4 eg2
finish egg egg -4.5 lowpass 6000

# "eggBeating": a whisk going round the bowl
noise ew 0.16 pinknoise 0.37 sinc 800-3500 -- fade h 0.05 0.16 0.1
blip ewc 0.03 sine 1800
args=()
for k in 0 1 2 3 4 5 6; do
    args+=("$(awk -v k=$k 'BEGIN{print k * 0.19}')" "$( ((k % 2)) && echo 0.5 || echo 0.7)" ew)
    args+=("$(awk -v k=$k 'BEGIN{print k * 0.19 + 0.07}')" 0.08 ewc)
done
place eb 1.42 "${args[@]}"
finish eb egg_beating -5 fade h 0.05 1.42 0.3

# "powder" (also the flour cue): a soft grainy shhh
noise pw 1.4 pinknoise 0.41 sinc 400-3500 tremolo 18 20
finish pw powder -7 fade h 0.2 1.4 0.5

# pouring water (the "waterPour" sound and the pouring cue): a stream with a filling glug
noise wp1 1.45 pinknoise 0.53 sinc 250-2500
gen wp2 synth 1.45 sine 300-620 tremolo 9 60
mixv wp 0.8 wp1 0.12 wp2
finish wp water_pour -6 fade h 0.08 1.45 0.35

# The loops: one LEN-sample cycle each, cross-faded over XF samples. Filters run before the
# cycle is closed; what follows it (tremolo at a whole number of beats per cycle, events laid
# inside the cycle, level) keeps the seam intact.
LEN=52920   # 1.2 s
XF=8820     # 0.2 s

# "water fill": running water with a few bubbles
noise wf 1.5 pinknoise 0.61 sinc 300-3000
loopify wf wfl $LEN $XF
fx wfl wflt tremolo 5 25
for k in 1 2 3; do blip "bub$k" 0.05 sine "$((400 + 150 * k))-$((800 + 200 * k))" q; done
place water_fill 1.2 0 1 wflt 0.13 0.1 bub1 0.41 0.08 bub2 0.66 0.1 bub3 0.95 0.07 bub1
zerostart water_fill water_fill_z
finish water_fill_z water_fill -8

# "mix": stirring batter, two swishes every 0.8 s with a soft squelch
noise mx1 1.5 brownnoise 0.71 sinc 250-1400
noise mx2 1.5 pinknoise 0.79 sinc 250-1400
mixv mx 0.6 mx1 0.4 mx2
loopify mx mxl $LEN $XF
fx mxl mxt tremolo 2.5 80
blip sq 0.06 sine 180-320 q
place mix 1.2 0 1 mxt 0.1 0.12 sq 0.5 0.1 sq 0.9 0.12 sq
zerostart mix mix_z
finish mix_z mix -8

# "roller": a rolling pin going back and forth over the dough
noise ro1 1.5 brownnoise 0.83 lowpass 500
noise ro2 1.5 pinknoise 0.89 sinc 150-900
mixv ro 0.7 ro1 0.3 ro2
loopify ro rol $LEN $XF
fx rol roller tremolo 0.833333 50
zerostart roller roller_z
finish roller_z roller -8

# "fire": the stove's flame, a low roar with soft crackles
noise fi1 1.5 brownnoise 0.97 lowpass 600
noise fi2 1.5 pinknoise 1.03 sinc 300-2000
mixv fi 0.8 fi1 0.15 fi2
loopify fi fil $LEN $XF
noise cr 0.012 brownnoise 1.07 sinc 1000-3000 -- fade h 0.003 fade l 0 0.012 0.009
place fire 1.2 0 1 fil 0.17 0.25 cr 0.53 0.2 cr 0.91 0.25 cr
zerostart fire fire_z
finish fire_z fire -8

# "frying": oil sizzling (its pulses repeat 15 and 9 times a cycle, so they loop too)
noise fr1 1.5 whitenoise 1.13 sinc 2000-6500 lowpass 6000
noise fr2 1.5 pinknoise 1.19 sinc 1200-5000 lowpass 6000
loopify fr1 fr1l $LEN $XF
loopify fr2 fr2l $LEN $XF
fx fr1l fr1t tremolo 12.5 60
fx fr2l fr2t tremolo 7.5 50
noise pop 0.01 whitenoise 1.23 sinc 1500-5000 -- fade h 0.003 fade l 0 0.01 0.007
place frying 1.2 0 0.6 fr1t 0 0.4 fr2t 0.07 0.3 pop 0.29 0.25 pop 0.47 0.3 pop \
    0.62 0.2 pop 0.81 0.3 pop 1.03 0.25 pop
zerostart frying frying_z
finish frying_z frying -10

# "oven": a warm hum and fan with a timer ticking (tones repeat exactly once a second)
noise ov1 1.3 brownnoise 1.31 lowpass 400
noise ov2 1.3 pinknoise 1.37 sinc 200-1200
mixv ov 0.8 ov1 0.2 ov2
loopify ov ovl 44100 8820
gen ovh1 synth 1 sine 100; gen ovh2 synth 1 sine 150
blip tick 0.015 sine 1800; blip tock 0.015 sine 1500
place oven 1 0 0.6 ovl 0 0.12 ovh1 0 0.05 ovh2 0.1 0.15 tick 0.6 0.15 tock
zerostart oven oven_z
finish oven_z oven -9

# one-shot sizzle for the cue board's frying cue
mixv frs 0.6 fr1t 0.4 fr2t
finish frs sizzle -7 lowpass 6000 fade h 0.1 1.2 0.4

# cue board: bite, cheese grater, jug, scissors, slice
for k in 0 1; do noise "bt$k" 0.08 brownnoise "1.4$k" sinc 300-3000 tremolo 60 80 -- fade h 0.003 fade l 0 0.08 0.077; done
blip btl 0.1 sine 160-90 q
place bite 0.36 0 0.7 bt0 0 0.4 btl 0.18 0.6 bt1 0.18 0.3 btl
finish bite bite -4.5

noise gr 1.4 whitenoise 1.53 sinc 1500-5000 tremolo 7 90
finish gr cheese_grate -7 lowpass 5500 fade h 0.1 1.4 0.3

blip gl 0.09 sine 180-360 h
noise gln 0.09 pinknoise 1.61 sinc 200-900 -- fade h 0.02 0.09 0.05
mixv glug 0.7 gl 0.3 gln
noise jb 1.4 pinknoise 1.67 sinc 300-1800
args=(0 0.2 jb)
for k in 0 1 2 3 4 5; do args+=("$(awk -v k=$k 'BEGIN{print 0.05 + k * 0.22}')" 0.8 glug); done
place jug 1.4 "${args[@]}"
finish jug jug_pour -5 fade h 0.05 1.4 0.3

noise sn1 0.05 whitenoise 1.71 sinc 2200-6000 -- fade h 0.003 fade l 0 0.05 0.047
blip sn2 0.06 sine 2600
mixv snip 0.7 sn1 0.1 sn2
place scissors 0.3 0 0.8 snip 0.2 0.7 snip
finish scissors scissors -5 lowpass 6500

noise sl 0.25 whitenoise 1.79 sinc 800-5000 -- fade h 0.12 0.25 0.13
finish sl slice -5 lowpass 6000

# ---------------------------------------------------------------------------------------------
# Other scene clips

# telephone: two soft trills
gen ph synth 0.4 sine 1000 tremolo 20 100 fade h 0.02 0.4 0.05
place phone 1.05 0 1 ph 0.6 1 ph
finish phone phone_ring -5 lowpass 3000

# printer: a whirring motor that steps the paper four times a second
gen pr1 synth 1.4 sawtooth 120 lowpass 900
noise pr2 1.4 brownnoise 1.89 lowpass 700
mixv pr 0.5 pr1 0.5 pr2
finish pr printer -7 tremolo 4 60 fade h 0.1 1.4 0.3

# falling things, a card flip, a jump, a soft blast, a fountain
blip id1 0.15 sine 150-70 q; noise id2 0.05 brownnoise 1.97 lowpass 1200 -- fade h 0.003 fade l 0 0.05 0.047
mixv idm 0.7 id1 0.3 id2
place item_drop 0.35 0 1 idm 0.2 0.35 idm
finish item_drop item_drop -4.5
blip id3 0.1 sine 300-150 q
place item_drop_2 0.25 0 1 id3 0.14 0.3 id3
finish item_drop_2 item_drop_2 -4.5
noise cf1 0.06 pinknoise 2.03 sinc 1000-5000 -- fade q 0.01 0.06 0.05
blip cf2 0.02 sine 1200
place card_flip 0.09 0 0.8 cf1 0.05 0.2 cf2
finish card_flip card_flip -5
gen jump synth 0.28 sine 250-700 fade q 0.01 0.28 0.12
finish jump jump -7
noise bl1 0.7 brownnoise 2.11 lowpass 400 -- fade h 0.003 fade l 0 0.7 0.697
blip bl2 0.4 sine 90-40 q
place blast 0.9 0 0.7 bl1 0 0.5 bl2 0.25 0.3 sparkle
finish blast blast -4.5
noise fo 1.4 pinknoise 2.17 sinc 300-3500
args=(0 0.8 fo)
for k in 0 1 2 3 4 5 6 7; do
    args+=("$(awk -v k=$k 'BEGIN{print 0.08 + k * 0.16 + (k % 3) * 0.02}')" 0.12 "bub$(((k % 3) + 1))")
done
place fountain 1.4 "${args[@]}"
finish fountain fountain -6 fade h 0.15 1.4 0.4

# ---------------------------------------------------------------------------------------------
# Voices

say well_done "Well done!"
say wow "Wow!"
say yay "Yay!"
say great_job "Great job!"
say lets_play "Let's play!"
say lets_get_creative "Let's get creative!"
say great "Great!"
say super "Super!"
say awesome "Awesome!"
say yummy "Yummy!"
say good_job "Good job!"
say amazing "Amazing!"
say fantastic "Fantastic!"
say nice "Nice!"
say cool "Cool!"
say wonderful "Wonderful!"
say vo_blower "Use the blower!"
say vo_boom "Boom!"
say vo_dust_remover "Use the dust remover!"
say vo_paintbrush "Use the paint brush!"
say vo_shower "Use the shower!"
say vo_spider_boom "Boom, bye bye spider!"
say vo_sponge "Use the sponge!"
say vo_wiper "Use the wiper!"
say vo_pluck_leaves "Pluck the leaves!"
say vo_put_strawberry "Put the strawberry on!"

# ---------------------------------------------------------------------------------------------
# Music: a calm tune in C major at 100 beats per minute, 12 bars of 4/4 (28.8 s).
# Every note lies inside the bar grid; the pad's overhang and the room's echo after the last
# bar are folded back onto the first bar, so the loop runs on without a seam.

EIGHTH=13230                  # samples in an eighth note at 100 BPM
BAR=$((8 * EIGHTH))
BARS=12
CYCLE=$((BARS * BAR))

# chords, one per bar: pad voicing and bass root, fifth
CHORDS=(C Am F G C Am Dm G F C Dm G)
declare -A PAD=([C]="C4 E4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4" [G]="G3 B3 D4" [Dm]="A3 D4 F4")
declare -A BASS=([C]="C3 G2" [Am]="A2 E3" [F]="F2 C3" [G]="G2 D3" [Dm]="D3 A2")
# melody, NOTE:EIGHTHS, one line per bar
MELODY=(
    "E5:2 G5:2 C6:2 G5:2"
    "A5:2 G5:1 E5:1 C5:4"
    "F5:2 A5:2 C6:2 A5:2"
    "G5:3 F5:1 E5:2 D5:2"
    "E5:2 G5:2 C6:2 E6:2"
    "C6:2 A5:1 B5:1 C6:2 A5:2"
    "F5:2 A5:2 D6:2 C6:2"
    "B5:3 A5:1 G5:4"
    "A5:2 G5:1 F5:1 A5:2 C6:2"
    "G5:2 E5:2 C5:2 E5:2"
    "F5:2 E5:1 D5:1 F5:2 A5:2"
    "G5:4 D5:2 B4:2"
)

declare -A MADE=()
# melody note: a soft music-box pluck (triangle with a quick octave shimmer)
mnote() { # OUT NOTE EIGHTHS
    local len=$(($3 * EIGHTH)) f f2
    if [[ -n ${MADE[$1]:-} ]]; then return; fi
    MADE[$1]=1
    if [[ $2 == R ]]; then gen "$1" trim 0 "${len}s"; return; fi
    f=$(hz "$2"); f2=$(awk -v f="$f" 'BEGIN{print 2 * f}')
    gen "$1__a" synth "${len}s" triangle "$f" fade h 0.006 fade t 0 "${len}s" "$((len - 265))s" \
        fade t 0 "${len}s" "${len}s"
    gen "$1__b" synth "${len}s" sine "$f2" fade h 0.004 fade l 0 "${len}s" "$((len - 177))s"
    mixv "$1" 0.8 "$1__a" 0.2 "$1__b"
}
# bass note: a round plucked tone, four eighths long
bnote() { # OUT NOTE
    local len=$((4 * EIGHTH))
    if [[ -n ${MADE[$1]:-} ]]; then return; fi
    MADE[$1]=1
    gen "$1" synth "${len}s" triangle "$(hz "$2")" lowpass 900 fade q 0.012 "${len}s" "$((len - 529))s"
}
# pad chord: three soft sines, each doubled a hair sharp, 3.0 s with a slow swell
pnote() { # OUT CHORD
    local parts=() n f
    if [[ -n ${MADE[$1]:-} ]]; then return; fi
    MADE[$1]=1
    for n in ${PAD[$2]}; do
        f=$(hz "$n")
        gen "$1__$n" synth 3 sine "$f" synth 3 sine mix "$(awk -v f="$f" 'BEGIN{print f * 1.003}')" \
            fade h 0.45 3 1.1
        parts+=(0.33 "$1__$n")
    done
    mixv "$1" "${parts[@]}"
}

mel=() bass=() padOdd=() padEven=(rest_2400)
gen rest_1800 trim 0 "$((2 * BAR - 3 * RATE))s"     # what a bar's slot leaves after a 3 s pad
gen rest_2400 trim 0 "${BAR}s"
for ((b = 0; b < BARS; b++)); do
    sum=0
    for tok in ${MELODY[$b]}; do
        note=${tok%%:*} len=${tok##*:}
        mnote "m_${note/\#/s}_$len" "$note" "$len"
        mel+=("m_${note/\#/s}_$len"); sum=$((sum + len))
    done
    ((sum == 8)) || { echo "make_sounds: melody bar $((b + 1)) has $sum eighths" >&2; exit 1; }
    chord=${CHORDS[$b]}
    read -r root fifth <<<"${BASS[$chord]}"
    bnote "b_$root" "$root"; bnote "b_$fifth" "$fifth"
    bass+=("b_$root" "b_$fifth")
    pnote "p_$chord" "$chord"
    # pads alternate between two lines so that each may ring 0.6 s into the next bar
    if ((b % 2 == 0)); then padOdd+=("p_$chord" rest_1800)
    else padEven+=("p_$chord"); ((b == BARS - 1)) || padEven+=(rest_1800); fi
done
chain mel_line "${mel[@]}"
chain bass_line "${bass[@]}"
chain pad_odd "${padOdd[@]}"
chain pad_even "${padEven[@]}"
mixv band 0.42 mel_line 0.34 bass_line 0.16 pad_odd 0.16 pad_even
fx band band_room lowpass 6000 pad 0 4 reverb 35 60 60 100 15
wrap band_room music_raw "$CYCLE"
zerostart music_raw music_z
finish music_z music_loop -7

# ---------------------------------------------------------------------------------------------
# Manifest

cat >"$OUT/sounds.json" <<'JSON'
{
  "format": "OGG Vorbis, mono, 44100 Hz; file names are relative to this folder. Remade by tools/make_sounds.sh.",
  "notes": {
    "music": "Entry 0 of the named-sound registry: loops, plays on creation. Its name is free.",
    "named": "Every name the game plays or stops through the registry, case-sensitive, mapped to its clip. 'Hammer' (capital) is only ever stopped; it shares the hammer clip.",
    "namedLoop": "Registry entries whose source repeats until stopped. Every other named sound plays once. 'powder', 'brush' and 'waterPour' stay one-shot because some scenes play them without stopping them.",
    "volume": "Every entry plays at volume 1 except the music; the levels are set in the files.",
    "cues": "The effect-cue board's clips by field name; clickSound is in index order, entries 12 to 19 are bite, cheese, jug, pouring, scissors, frying, cutting, flour.",
    "clips": "Clips held by other scene components: the drag tools' pick-up sound, the one-shot player, the clip holder, and the slicing game's cheer sources A1 to A13 and task."
  },
  "music": { "name": "music", "file": "music_loop.ogg", "volume": 0.7, "loop": true, "playOnAwake": true },
  "named": {
    "brush": "brush.ogg",
    "click": "click.ogg",
    "Clicked": "clicked.ogg",
    "correct": "correct.ogg",
    "cut": "cut.ogg",
    "ding": "ding.ogg",
    "egg": "egg.ogg",
    "egg break": "egg_break.ogg",
    "eggBeating": "egg_beating.ogg",
    "fire": "fire.ogg",
    "frying": "frying.ogg",
    "hammer": "hammer.ogg",
    "hint": "click_twinkle.ogg",
    "Hammer": "hammer.ogg",
    "mix": "mix.ogg",
    "not yet": "click_boop.ogg",
    "oven": "oven.ogg",
    "play": "play.ogg",
    "powder": "powder.ogg",
    "roller": "roller.ogg",
    "card flip": "card_flip.ogg",
    "card match": "card_match.ogg",
    "selection": "selection.ogg",
    "time up": "time_up.ogg",
    "water fill": "water_fill.ogg",
    "waterPour": "water_pour.ogg",
    "well done": "well_done.ogg",
    "wow": "wow.ogg"
  },
  "namedLoop": ["fire", "frying", "mix", "oven", "roller", "water fill"],
  "cues": {
    "clickSound": [
      "click_bubble.ogg", "click_wood.ogg", "click_drop.ogg", "click_blip.ogg",
      "click_knock.ogg", "click_pluck.ogg", "click_chirp.ogg", "click_bell.ogg",
      "click_boop.ogg", "click_tock.ogg", "click_twinkle.ogg", "click_pop.ogg",
      "bite.ogg", "cheese_grate.ogg", "jug_pour.ogg", "water_pour.ogg",
      "scissors.ogg", "sizzle.ogg", "slice.ogg", "powder.ogg"
    ],
    "particleSounds": ["sparkle.ogg", "poof.ogg", "magic.ogg"],
    "celebrationSounds": ["tada.ogg", "chimes.ogg", "yay.ogg", "great_job.ogg"],
    "TelePhone": "phone_ring.ogg",
    "printer": "printer.ogg",
    "light_on": "light_on.ogg",
    "light_off": "light_off.ogg",
    "vo_blowr": "vo_blower.ogg",
    "vo_boom": "vo_boom.ogg",
    "vo_dust_remover": "vo_dust_remover.ogg",
    "vo_paintbrush": "vo_paintbrush.ogg",
    "vo_shower": "vo_shower.ogg",
    "vo_spider_boom": "vo_spider_boom.ogg",
    "vo_spounge": "vo_sponge.ogg",
    "vo_viper": "vo_wiper.ogg",
    "vo_pluck_leaves": "vo_pluck_leaves.ogg",
    "vo_put_strawberry": "vo_put_strawberry.ogg"
  },
  "clips": {
    "audioOnInteraction": "pick_up.ogg",
    "SoundManager": {
      "buttonClick": "clicked.ogg",
      "hitPSEffect": "poof.ogg",
      "LetsPlay": "lets_play.ogg",
      "LetsGetCreative": "lets_get_creative.ogg",
      "arrayOfCheerUps": []
    },
    "AudioSounds": {
      "button1": "clicked.ogg",
      "matchcard": "card_match.ogg",
      "fountain": "fountain.ogg",
      "itemdrop": "item_drop.ogg",
      "itemdrop1": "item_drop_2.ogg",
      "cardflip": "card_flip.ogg",
      "jump": "jump.ogg",
      "blast": "blast.ogg",
      "objectchange1": "object_change_1.ogg",
      "objectchange2": "object_change_2.ogg",
      "objectchange3": "object_change_3.ogg"
    },
    "slicingCheers": {
      "A1": "great.ogg", "A2": "super.ogg", "A3": "awesome.ogg", "A4": "yummy.ogg",
      "A5": "good_job.ogg", "A6": "amazing.ogg", "A7": "fantastic.ogg", "A8": "nice.ogg",
      "A9": "cool.ogg", "A10": "wonderful.ogg", "A11": "yay.ogg", "A12": "well_done.ogg",
      "A13": "wow.ogg", "task": "task_done.ogg"
    }
  }
}
JSON

# ---------------------------------------------------------------------------------------------
# Checks: every file the manifest names exists and every file made is named; report levels.

status=0
mapfile -t listed < <(grep -o '"[a-z0-9_]*\.ogg"' "$OUT/sounds.json" | tr -d '"' | sort -u)
for f in "${listed[@]}"; do
    [[ -f $OUT/$f ]] || { echo "make_sounds: manifest names missing $f" >&2; status=1; }
done
for f in "$OUT"/*.ogg; do
    printf '%s\n' "${listed[@]}" | grep -qx "$(basename "$f")" ||
        { echo "make_sounds: $(basename "$f") is not in the manifest" >&2; status=1; }
done
printf '%-24s %8s %8s\n' file seconds peak-dB
for f in "$OUT"/*.ogg; do
    d=$(soxi -D "$f") name=$(basename "$f" .ogg) max=1.5
    case $name in click* | light_* | pick_up) max=0.15 ;; music_loop) max=30 ;; esac
    [[ " ${SPOKEN[*]} " == *" $name "* ]] && max=3
    awk -v d="$d" -v m="$max" 'BEGIN{exit !(d >= m)}' && { echo "make_sounds: $f lasts $d s" >&2; status=1; }
    p=$(sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/{print $4}')
    printf '%-24s %8.3f %8s\n' "$(basename "$f")" "$d" "$p"
    awk -v p="$p" 'BEGIN{exit !(p >= -3)}' && { echo "make_sounds: $f peaks at $p dB" >&2; status=1; }
done
exit $status
