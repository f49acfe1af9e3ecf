#!/usr/bin/env bash
# Makes a sound file under assets/sounds/ for every clip that a scene names (assets/scenes/*.json),
# with sox, so that nothing is downloaded and an artist can replace any file later. Well-known clip
# names get a sound designed for them (clicks, chimes for the task sounds, an engine hum, splashes,
# a gentle looping tune for "music"...); any other name gets a pleasant two-note chime. Each file
# is as long as the longest "length" the scenes give its clip, so the desktop mixer and the
# simulator agree on when a one-shot ends; looping clips loop cleanly.
#
#   tools/make-sounds.sh            make what is missing or out of date
#   tools/make-sounds.sh --all      make every file again (an artist's too)
# assets/sounds/made-by-make-sounds.txt lists the files this script made, with the length and
# design each was made for: a file of ours is made again when its clip's length changes, and a
# file that is not in the list (an artist's) is never touched, only checked for its length.
# The output is the same on every run (sox -R), so committed files only change when a design does.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds: sox is needed (apt-get install sox libsox-fmt-base)" >&2; exit 1; }
all=false
[ "${1:-}" = "--all" ] && all=true
out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
RATE=22050
S() { sox -R -q -V1 "$@"; }

# clip, length, loop: one line per clip named in any scene.
clips=$(python3 - <<'PY'
import glob, json
clips = {}
for path in sorted(glob.glob("assets/scenes/*.json")):
    try:
        scene = json.load(open(path))
    except Exception as e:
        raise SystemExit(f"make-sounds: {path}: {e}")
    for o in scene.get("objects", []):
        a = o.get("audio")
        if not isinstance(a, dict) or not a.get("clip"):
            continue
        clip = a["clip"]
        if not all(c.isalnum() or c in "_-" for c in clip):
            raise SystemExit(f"make-sounds: {path}: clip name {clip!r} is not a plain file name")
        length = float(a.get("length", 1))
        loop = bool(a.get("loop", False))
        old = clips.get(clip, (0.0, False))
        clips[clip] = (max(old[0], length), old[1] or loop)
for clip, (length, loop) in sorted(clips.items()):
    print(clip, f"{max(0.05, min(length, 60.0)):.3f}", "1" if loop else "0")
PY
)

# ---- designs: each writes $tmp/raw.wav, about $len seconds long
note() { # note NAME SECONDS -> a plucked note with a soft sine under it
  S -n -r $RATE -c 1 "$tmp/n_$1_$2.wav" synth "$2" pluck "$1" synth "$2" sine mix "$1" fade 0.005 "$2" "$(awk "BEGIN{print $2*0.8}")" gain -4
}
chime() { # chime ROOT THIRD FIFTH: three bell notes one after the other, ringing out
  local a=$1 b=$2 c=$3
  S -n -r $RATE -c 3 "$tmp/ch.wav" synth "$len" pluck "$a" pluck "$b" pluck "$c" delay 0 0.09 0.18 remix 1-3 gain -n -2
  S -n -r $RATE -c 3 "$tmp/bell.wav" synth "$len" sine "$a" sine "$b" sine "$c" delay 0 0.09 0.18 remix 1-3 \
    fade q 0.005 "$len" "$(awk "BEGIN{print $len*0.95}")" gain -12
  S -m "$tmp/ch.wav" "$tmp/bell.wav" "$tmp/raw.wav" gain -n -3
}
design_click() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth 0.045 pluck 2200 synth 0.045 square mix 1400 fade 0 0.045 0.04 gain -n -4; }
design_pop() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth 0.14 sine 280-1100 fade 0.003 0.14 0.09 gain -n -3; }
design_boing() {
  S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" sine 330 synth "$len" sine fmod 7 \
    fade 0.005 "$len" "$(awk "BEGIN{print $len*0.7}")" gain -n -4
}
design_splash() { # a spray of water that loops, or a splash that dies away
  if [ "$loop" = 1 ]; then
    S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" pinknoise highpass 1500 lowpass 7000 tremolo 11 25 gain -n -8
  else
    S -n -r $RATE -c 1 "$tmp/sp.wav" synth "$len" pinknoise highpass 800 lowpass 6000 fade q 0.01 "$len" "$(awk "BEGIN{print $len*0.9}")" gain -n -8
    S -n -r $RATE -c 3 "$tmp/ch.wav" synth "$len" pluck G5 pluck B5 pluck D6 delay 0.15 0.24 0.33 remix 1-3 gain -n -4
    S -m "$tmp/sp.wav" "$tmp/ch.wav" "$tmp/raw.wav" gain -n -3
  fi
}
design_scrub() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" brownnoise highpass 300 lowpass 3000 tremolo 6 80 gain -n -8; }
design_weld() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" whitenoise bandpass 3200 1500 tremolo 37 70 tremolo 5 40 gain -n -10; }
design_ratchet() {
  S -n -r $RATE -c 1 "$tmp/tick.wav" synth 0.02 pluck 2600 synth 0.02 square mix 900 fade 0 0.02 0.015 pad 0 0.08
  local n; n=$(awk "BEGIN{n=int($len/0.1)-1; if(n<0)n=0; print n}")
  S "$tmp/tick.wav" "$tmp/raw.wav" repeat "$n" gain -n -4
}
design_pour() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" brownnoise lowpass 700 tremolo 9 60 tremolo 2.5 30 gain -n -6; }
design_engine() {
  S -n -r $RATE -c 2 "$tmp/raw.wav" synth "$len" sawtooth 55 square 110 remix 1-2 lowpass 450 tremolo 14 30 gain -n -10
  if [ "$loop" != 1 ]; then S "$tmp/raw.wav" "$tmp/e.wav" fade q 0.3 "$len" 0.8; mv "$tmp/e.wav" "$tmp/raw.wav"; fi
}
design_horn() {
  S -n -r $RATE -c 2 "$tmp/raw.wav" synth "$len" square 415 square 523 remix 1-2 lowpass 1800 fade 0.02 "$len" 0.08 gain -n -9
}
design_cheer() {
  S -n -r $RATE -c 4 "$tmp/ar.wav" synth "$len" pluck C5 pluck E5 pluck G5 pluck C6 delay 0 0.12 0.24 0.36 remix 1-4 gain -n -4
  S -n -r $RATE -c 1 "$tmp/sw.wav" synth "$len" pinknoise highpass 1200 lowpass 5000 fade q 0.3 "$len" 0.6 gain -n -18
  S -m "$tmp/ar.wav" "$tmp/sw.wav" "$tmp/raw.wav" gain -n -3
}
design_fanfare() { # the end of the game: ta-ta-ta-taaa on bright brass, a sparkle of cheering under it
  local n f=()
  for n in G4 C5 E5; do
    S -n -r $RATE -c 1 "$tmp/f_$n.wav" synth 0.16 sawtooth "$n" synth 0.16 square mix "$n" lowpass 2400 fade 0.01 0.16 0.04 gain -n -6
    f+=("$tmp/f_$n.wav")
  done
  local rest; rest=$(awk "BEGIN{r=$len-0.48; if(r<0.3)r=0.3; print r}")
  S -n -r $RATE -c 3 "$tmp/f_end.wav" synth "$rest" sawtooth G5 sawtooth C6 sawtooth E6 remix 1-3 lowpass 2600 tremolo 5 20 \
    fade 0.02 "$rest" "$(awk "BEGIN{print $rest*0.6}")" gain -n -6
  S "$tmp/f_end.wav" -c 1 "$tmp/f_end1.wav"
  S "${f[@]}" "$tmp/f_end1.wav" "$tmp/tune.wav"
  S -n -r $RATE -c 1 "$tmp/sw.wav" synth "$len" pinknoise highpass 1500 lowpass 6000 fade q 0.4 "$len" 1.2 gain -n -20
  S -m "$tmp/tune.wav" "$tmp/sw.wav" "$tmp/raw.wav" gain -n -3
}
design_bell() { # a bicycle bell, rung twice
  S -n -r $RATE -c 2 "$tmp/r.wav" synth 0.45 sine 2600 sine 3150 remix 1-2 tremolo 28 40 fade 0 0.45 0.4 gain -n -6
  S "$tmp/r.wav" "$tmp/raw.wav" repeat 1
}
design_thud() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" sine 140-50 synth "$len" brownnoise mix fade 0 "$len" "$(awk "BEGIN{print $len*0.8}")" lowpass 500 gain -n -3; }
design_wind() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" pinknoise lowpass 900 tremolo 0.4 70 gain -n -8; }
design_thunder() { S -n -r $RATE -c 1 "$tmp/raw.wav" synth "$len" brownnoise lowpass 250 fade q 0.05 "$len" "$(awk "BEGIN{print $len*0.8}")" gain -n -2; }
design_tweet() {
  S -n -r $RATE -c 1 "$tmp/t.wav" synth 0.12 sine 2800-4200 fade 0 0.12 0.05 pad 0 0.08
  S "$tmp/t.wav" "$tmp/raw.wav" repeat 2 gain -n -6
}
design_music() { # a gentle tune in C that loops: melody over a soft bass, two beats a second
  local beat=0.5 melody=(E5 G5 A5 G5 E5 D5 C5 D5  E5 E5 D5 D5 C5 D5 E5 G5  A5 C6 A5 G5 E5 G5 A5 G5  E5 D5 C5 D5 E5 D5 C5 C5)
  local bass=(C3 C3 A2 A2 F2 F2 G2 G2)
  local files=() i=0 n
  local total; total=$(awk "BEGIN{print int($len/$beat)}")
  for ((i = 0; i < total; i++)); do
    n=${melody[$((i % ${#melody[@]}))]}
    [ -f "$tmp/n_${n}_$beat.wav" ] || note "$n" "$beat"
    files+=("$tmp/n_${n}_$beat.wav")
  done
  S "${files[@]}" "$tmp/mel.wav"
  files=()
  local bar; bar=$(awk "BEGIN{print $beat*4}")
  for ((i = 0; i < total / 4; i++)); do
    n=${bass[$((i % ${#bass[@]}))]}
    [ -f "$tmp/b_$n.wav" ] || S -n -r $RATE -c 1 "$tmp/b_$n.wav" synth "$bar" triangle "$n" fade 0.02 "$bar" 0.6 gain -10
    files+=("$tmp/b_$n.wav")
  done
  S "${files[@]}" "$tmp/bass.wav"
  S -m "$tmp/mel.wav" "$tmp/bass.wav" "$tmp/raw.wav" gain -n -4
}
design_default() { # a pleasant two-note chime, its notes chosen by the name so clips differ
  local notes=(C5 D5 E5 G5 A5) h; h=$(printf '%s' "$clip" | cksum | cut -d' ' -f1)
  local a=${notes[$((h % 5))]} b=${notes[$(((h / 5) % 5))]}
  S -n -r $RATE -c 2 "$tmp/raw.wav" synth "$len" pluck "$a" pluck "$b" delay 0 0.12 remix 1-2 gain -n -4
}

design_for() { # the design for a clip name
  case "$1" in
    music*|*tune*|*theme*) echo music ;;
    click*|tap*|button*|*_click) echo click ;;
    task2*|chime_up*) echo chime2 ;;
    task3*|chime_bright*|ding*) echo chime3 ;;
    task4*) echo chime4 ;;
    task*|chime*) echo chime ;;
    *spray*|*shower*|*splash*|*water*|*rain*|*drip*) echo splash ;;
    *done*|success*|win*|star*) echo chime ;;
    pop*|*bubble*|pick*|pluck*) echo pop ;;
    boing*|*bounce*|jump*) echo boing ;;
    *scrub*|*towel*|*brush*|*rub*|*wipe*) echo scrub ;;
    *weld*|*spark*) echo weld ;;
    *wrench*|*ratchet*|*screw*|*bolt*) echo ratchet ;;
    *pour*|*oil*|*gurgle*) echo pour ;;
    *bell*) echo bell ;;
    *engine*|*motor*|*mower*|*hum*|*roller*|*tractor*) echo engine ;;
    *horn*|*honk*|*beep*) echo horn ;;
    *fanfare*|*trumpet*) echo fanfare ;;
    *cheer*|*yay*|*applause*|*hooray*) echo cheer ;;
    *dig*|*shovel*|*thud*|*drop*|*plant*) echo thud ;;
    *wind*|*storm*|*whoosh*) echo wind ;;
    *thunder*|*rumble*) echo thunder ;;
    *bird*|*tweet*|*chirp*) echo tweet ;;
    *) echo default ;;
  esac
}

manifest="$out/made-by-make-sounds.txt"
touch "$manifest"
made=0
new_manifest="$tmp/manifest"
: > "$new_manifest"
while read -r clip len loop; do
  [ -n "$clip" ] || continue
  ext=ogg
  d=$(design_for "$clip")
  entry="$clip $len $loop $d"
  if [ -f "$out/$clip.ogg" ] || [ -f "$out/$clip.wav" ]; then
    if ! $all && ! grep -q "^$clip " "$manifest"; then
      # An artist's file: theirs to keep; the game cuts one-shots at the scene's length.
      file="$out/$clip.ogg"
      [ -f "$file" ] || file="$out/$clip.wav"
      have=$(soxi -D "$file" 2>/dev/null || echo 0)
      if awk "BEGIN{d=$have-$len; exit !(d > 0.1 || d < -0.1)}"; then
        echo "make-sounds: $file lasts ${have}s but the scenes give \"$clip\" ${len}s" >&2
      fi
      continue
    fi
    if ! $all && grep -qx "$entry" "$manifest"; then
      echo "$entry" >> "$new_manifest"
      continue
    fi
  fi
  case "$d" in
    chime) chime C5 E5 G5 ;;
    chime2) chime D5 F#5 A5 ;;
    chime3) chime G5 B5 D6 ;;
    chime4) chime F5 A5 C6 ;;
    *) "design_$d" ;;
  esac
  # Exactly the clip's length: padded with silence or cut, with short fades so nothing clicks.
  if [ "$loop" = 1 ]; then
    S "$tmp/raw.wav" -r $RATE -c 1 "$out/$clip.$ext" pad 0 "$len" trim 0 "$len" fade 0.01 "$len" 0.01
  else
    S "$tmp/raw.wav" -r $RATE -c 1 "$out/$clip.$ext" pad 0 "$len" trim 0 "$len" fade 0.002 "$len" 0.03
  fi
  rm -f "$out/$clip.wav"
  echo "$entry" >> "$new_manifest"
  echo "make-sounds: $clip ($d, ${len}s$([ "$loop" = 1 ] && echo ', loops'))"
  made=$((made + 1))
done <<< "$clips"
sort "$new_manifest" > "$manifest"
echo "make-sounds: $made file(s) made in $out/"
