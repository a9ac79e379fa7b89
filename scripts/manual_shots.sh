#!/usr/bin/env bash
# Takes the pictures of the user's manual again from the running program, in
# Czech and English, under a virtual X server at 1280 x 720, and puts them into
# data/docs/shots/<cz|en>/, where the manual sources name them. The next build
# writes the manuals with them.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD_DIR:-build}
SIZE=${SHOTS_SIZE:-1280x720}
programs=(app_manual_look_test texts_frm_lunar_test texts_kelt_test
          texts_frm_astro_vyklad_test people_look_test)
cmake --build "$BUILD" -j2 --target "${programs[@]}" orbelun_shotpng
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for p in "${programs[@]}"; do
  mkdir -p "$tmp/$p"
  xvfb-run -a -s "-screen 0 ${SIZE}x24" env QT_QPA_PLATFORM=xcb ORBELUN_SCREENSHOT_DIR="$tmp/$p" \
    "$BUILD/tests/$p" --gtest_filter='*.Screenshots' --gtest_brief=1 >"$tmp/$p.log" 2>&1 ||
    { cat "$tmp/$p.log"; exit 1; }
done
for lang in cz en; do
  out=data/docs/shots/$lang
  mkdir -p "$out"
  rm -f "$out"/*.png
  for f in "$tmp/app_manual_look_test/$lang/"*.png; do
    "$BUILD/data/orbelun_shotpng" "$f" "$out/$(basename "$f")"
  done
  # Dialogs opened from other windows are taken by their windows' own tests.
  while read -r from to; do
    "$BUILD/data/orbelun_shotpng" "$tmp/$from" "$out/$to"
  done <<LIST
texts_frm_lunar_test/FrmLunarEdit-$lang.png lunar-activities.png
texts_frm_lunar_test/FrmLunarNastav-$lang.png lunar-settings.png
texts_kelt_test/FrmKelt-$lang.png celtic-texts.png
texts_frm_astro_vyklad_test/FrmAstroVyklad-$lang-set.png text-set.png
people_look_test/FrmNewStat-$lang.png state-dialog.png
LIST
done
du -ch data/docs/shots/*/*.png | tail -1
