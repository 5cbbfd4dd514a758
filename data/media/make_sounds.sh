#!/usr/bin/env bash
# Synthesises the game's sound effects and music tracks under data/resources/Sounds/ and
# data/resources/Music/ with sox (Debian package "sox"). Short tones and noise bursts, mono
# 22,050 Hz: effects as WAV, tracks as Ogg Vorbis. Same output on every run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sounds="$here/../resources/Sounds"
music="$here/../resources/Music"
mkdir -p "$sounds" "$music"

fx() { # name, then sox synth arguments and effects
  local name="$1"; shift
  sox -R -q -n -r 22050 -c 1 -b 16 "$sounds/$name.wav" "$@"
}

fx drawCard       synth 0.18 pinknoise band 3000 1500 fade q 0.01 0.18 0.12 gain -6
fx putCardOnTable synth 0.12 brownnoise gain -3 lowpass 900 fade q 0.005 0.12 0.09
fx openCardWindow synth 0.30 sine 400:900 fade h 0.02 0.30 0.15 gain -8
fx cardDamage     synth 0.20 square 180:90 fade q 0.005 0.20 0.15 gain -12
fx towerDamage    synth 0.35 brownnoise synth 0.35 square mix 70 gain -8 lowpass 600 fade q 0.005 0.35 0.25
fx faceDamage     synth 0.25 sawtooth 220:110 fade q 0.005 0.25 0.18 gain -12
fx cardDeath      synth 0.45 sine 500:120 fade h 0.01 0.45 0.30 gain -8
fx towerDeath     synth 0.90 brownnoise gain -4 lowpass 400 fade q 0.01 0.90 0.70
fx faceDeath      synth 0.80 sawtooth 300:60 gain -10 lowpass 1200 fade q 0.01 0.80 0.60
fx endTurnButton  synth 0.10 sine 880 fade q 0.005 0.10 0.06 gain -8
fx myTurn         synth 0.15 sine 660 synth 0.15 sine mix 990 fade h 0.01 0.15 0.08 repeat 1 gain -8
fx remainingTime  synth 0.08 square 1200 fade q 0.002 0.08 0.04 pad 0 0.42 repeat 3 gain -16
fx deathRattle    synth 0.40 pinknoise band 400 200 tremolo 18 90 fade q 0.01 0.40 0.25 gain -6
fx divineShield   synth 0.50 sine 1320 synth 0.50 sine mix 1760 tremolo 8 40 fade h 0.02 0.50 0.35 gain -10
fx magicImmune    synth 0.50 sine 300:1500 phaser 0.8 0.74 3 0.4 0.5 -t fade h 0.02 0.50 0.30 gain -10

track() { # name, root frequency, chord intervals in Hz multiples
  local name="$1" root="$2" notes=()
  local i=0
  for ratio in 1 1.25 1.5 1.3333 1 1.125 1.5 1.25; do
    local f; f=$(awk -v r="$root" -v k="$ratio" 'BEGIN { printf "%.2f", r * k }')
    notes+=("$sounds/.note$i.wav")
    sox -R -q -n -r 22050 -c 1 -b 16 "$sounds/.note$i.wav" synth 1.5 triangle "$f" synth 1.5 sine mix "$(awk -v f="$f" 'BEGIN { printf "%.2f", f * 2 }')" fade h 0.05 1.5 0.5 gain -14
    i=$((i + 1))
  done
  sox -R -q "${notes[@]}" "$music/$name.ogg" repeat 1
  rm -f "${notes[@]}"
}

track menu_theme 220
track battle_theme 165
