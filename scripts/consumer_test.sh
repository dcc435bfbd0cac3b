#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds and runs examples/ as an application would adopt Quor, three ways:
#   1. installed into a temporary prefix, found with find_package(Quor);
#   2. from the sources, through add_subdirectory;
#   3. one example with the flags of `pkg-config --cflags --libs quor`;
#   4. an engine-only install (QUOR_WIDGETS=OFF), found with find_package(Quor COMPONENTS
#      Engine) and through pkg-config.
# Every example's output is checked. The C++ code of README.md and docs/*.md is built against
# the installed package too (scripts/doc_snippets.py), so a guide whose code does not
# compile fails.
#   scripts/consumer_test.sh [BUILD]   BUILD: a built build folder of Quor (default build/)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
table="$build/bin/PLANETKY.DB"
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

failed=0
# expect NAME EXPECTED COMMAND...: runs COMMAND and compares its standard output with
# EXPECTED.
expect() {
  local name="$1" expected="$2"
  shift 2
  local actual status=0
  actual="$("$@")" || status=$?  # what it prints; Qt notes on stderr pass by
  if [ "$status" -ne 0 ]; then
    echo "FAIL $name: exit status $status"; echo "$actual"; failed=1; return
  fi
  if [ "$actual" != "$expected" ]; then
    echo "FAIL $name"; diff <(echo "$expected") <(echo "$actual") || true; failed=1; return
  fi
  echo "ok   $name"
}

# run_examples HOW FOLDER: every example built in FOLDER.
run_examples() {
  local how="$1" dir="$2"
  run_engine_examples "$how" "$dir"
  expect "$how designer_window" "(PLANET>=5) and(PLANET<=10): 6 records
function panel: shown" "$dir/designer_window" "$table" PLANETKY --quit
  run_form "$how" "$dir/form_window"
}

# run_engine_examples HOW FOLDER: the examples that need the engine only.
run_engine_examples() {
  local how="$1" dir="$2"
  expect "$how count_table" "6 records where Between(PLANET,5,10)
5 | Astraea
6 | Hebe
7 | Iris
8 | Flora
9 | Metis
10 | Hygiea" "$dir/count_table" "$table" PLANETKY "Between(PLANET,5,10)" PLANET NAME
  run_filter_structs "$how" "$dir/filter_structs"
  run_user_function "$how" "$dir/user_function"
}

run_filter_structs() {
  expect "$1 filter_structs" "1001 Ceres Mining 250.00
1003 Juno Freight 1200.00
1005 Ceres Mining 40.00
3 of 5 orders where Amount >= 100 or Pos('Ceres', Customer) > 0" "$2"
}

# run_form HOW PROGRAM: the Designer form with every Quor widget, in the language of the
# system: English, then Slovak and Czech as LANG names them.
run_form() {
  local how="$1" program="$2" widgets
  widgets="groupCombo: quor::TQuorFnGroupCombo
functionCombo: quor::TQuorFnComboBox
groupList: quor::TQuorFnGroupList
functionList: quor::TQuorFnListBox
functionPanel: quor::TQuorFnPanel
params: quor::TQuorParams
historyCombo: quor::TQuorHistoryCombo
simpleDesigner: quor::TQuorSimpleDesigner
expressionEdit: quor::ExpressionEdit
conditionBuilder: quor::ConditionBuilder
filterRow: quor::FilterRow"
  expect "$how form_window" "$widgets
groups: All functions ... Different functions
expression: Expression" "$program" --quit
  expect "$how form_window sk" "$widgets
groups: Všetky funkcie ... Rôzne funkcie
expression: Výraz" env -u LC_ALL LANG=sk_SK.UTF-8 "$program" --quit
  expect "$how form_window cs" "$widgets
groups: Všechny funkce ... Různé funkce
expression: Výraz" env -u LC_ALL LANG=cs_CZ.UTF-8 "$program" --quit
}

run_user_function() {
  expect "$1 user_function" "Percent(45, 60) = 75
Percent(1, 8) + 0.5 = 13
Percent(5, 0): error: Percent of a whole of zero" "$2"
}

# run_installed_designer_plugin PREFIX: the Designer plugin installed under PREFIX offers
# the widgets of examples/form_window.ui, each with the header the form names, and every
# such header is installed.
run_installed_designer_plugin() {
  local prefix="$1" offered header
  offered="$(awk '/<class>/ { gsub(/.*<class>|<\/class>.*/, ""); name = $0 }
    /<header/ { gsub(/.*<header[^>]*>|<\/header>.*/, ""); print "Quor " name " <" $0 ">" }' \
    "$here/examples/form_window.ui")"
  expect "installed designer plugin" "$offered" "$build/bin/quor_designer_widgets" "$prefix"
  for header in $(sed -n 's|.*<header[^>]*>\(.*\)</header>.*|\1|p' "$here/examples/form_window.ui"); do
    [ -f "$prefix/include/$header" ] || { echo "FAIL $header is not installed"; failed=1; }
  done
}

echo "== installed package, find_package"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$here/examples" -B "$work/installed" "${options[@]}" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/installed" -j"$(nproc)" >/dev/null
run_examples installed "$work/installed"
run_installed_designer_plugin "$work/prefix"
expect "installed quor" "integer 3" "$work/prefix/bin/quor" eval "1+2"
echo "== the C++ code of the README and the guides, against the installed package"
python3 "$here/scripts/doc_snippets.py" "$work/prefix" || failed=1

echo "== sources, add_subdirectory"
cmake -S "$here/examples" -B "$work/sources" "${options[@]}" -DQUOR_SOURCE_DIR="$here" >/dev/null
cmake --build "$work/sources" -j"$(nproc)" >/dev/null
run_examples sources "$work/sources"

echo "== pkg-config"
pcdir="$(dirname "$(find "$work/prefix" -name quor.pc)")"
libdir="$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir quor)"
# shellcheck disable=SC2046  # the flags are separate words
g++ -std=c++17 "$here/examples/user_function.cpp" -o "$work/user_function" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs quor) -Wl,-rpath,"$libdir"
run_user_function pkg-config "$work/user_function"

echo "== engine-only install, find_package and pkg-config"
# Only the libraries: no tests, benchmarks, fuzz replays, demo or command line.
cmake -S "$here" -B "$work/engine" "${options[@]}" -DQUOR_WIDGETS=OFF -DQUOR_BUILD_TESTS=OFF \
  -DQUOR_BUILD_BENCH=OFF -DQUOR_BUILD_FUZZ=OFF -DQUOR_BUILD_DEMO=OFF -DQUOR_BUILD_CLI=OFF \
  >/dev/null
cmake --build "$work/engine" -j"$(nproc)" >/dev/null
cmake --install "$work/engine" --prefix "$work/engine-prefix" >/dev/null
if [ -n "$(find "$work/engine-prefix" -name 'QuorWidgets*' -o -name 'quor-widgets.pc')" ]; then
  echo "FAIL engine-only install holds the widgets"; failed=1
fi
cmake -S "$here/examples" -B "$work/engine-installed" "${options[@]}" \
  -DCMAKE_PREFIX_PATH="$work/engine-prefix" >/dev/null
cmake --build "$work/engine-installed" -j"$(nproc)" >/dev/null
if [ -e "$work/engine-installed/designer_window" ]; then
  echo "FAIL engine-only examples built the widgets example"; failed=1
fi
run_engine_examples engine-only "$work/engine-installed"
pcdir="$(dirname "$(find "$work/engine-prefix" -name quor.pc)")"
libdir="$(PKG_CONFIG_PATH="$pcdir" pkg-config --variable=libdir quor)"
# shellcheck disable=SC2046  # the flags are separate words
g++ -std=c++17 "$here/examples/filter_structs.cpp" -o "$work/engine-filter_structs" \
  $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs quor) -Wl,-rpath,"$libdir"
run_filter_structs "engine-only pkg-config" "$work/engine-filter_structs"

[ "$failed" -eq 0 ] && echo "consumer test passed"
exit "$failed"
