# Counts of a whole test run, gathered stage by stage, and the summary line that ends it.
# Sourced by scripts/test, not run.

SUMMARY_PASSED=0
SUMMARY_FAILED=0
SUMMARY_SKIPPED=0
SUMMARY_STAGES=()
SUMMARY_REASONS=$(mktemp)
trap 'rm -f "$SUMMARY_REASONS"' EXIT

# add_stage NAME PASSED FAILED SKIPPED
add_stage() {
  SUMMARY_STAGES+=("$1: $2 passed, $3 failed, $4 skipped")
  SUMMARY_PASSED=$((SUMMARY_PASSED + $2))
  SUMMARY_FAILED=$((SUMMARY_FAILED + $3))
  SUMMARY_SKIPPED=$((SUMMARY_SKIPPED + $4))
}

# add_skip_reason COUNT REASON: REASON stands for COUNT skipped tests.
add_skip_reason() {
  local count=$1 reason=$2 i
  for ((i = 0; i < count; ++i)); do printf '%s\n' "$reason" >>"$SUMMARY_REASONS"; done
}

# junit_attribute FILE NAME: the number an attribute of the testsuite element gives.
junit_attribute() {
  sed -n "s/^[[:space:]]*$2=\"\([0-9]*\)\".*/\1/p" "$1" | head -1
}

# add_ctest_stage NAME JUNIT: the counts of a ctest run from its JUnit file, and why each
# skipped test was skipped. A run that wrote no file counts as one failure.
add_ctest_stage() {
  local name=$1 junit=$2
  if [ ! -s "$junit" ]; then
    add_stage "$name" 0 1 0
    return
  fi
  local tests failures skipped disabled
  tests=$(junit_attribute "$junit" tests)
  failures=$(junit_attribute "$junit" failures)
  skipped=$(junit_attribute "$junit" skipped)
  disabled=$(junit_attribute "$junit" disabled)
  skipped=$((${skipped:-0} + ${disabled:-0}))
  add_stage "$name" $((${tests:-0} - ${failures:-0} - skipped)) "${failures:-0}" "$skipped"
  # GoogleTest says why on the line after "...: Skipped"; a test of its own that ends with
  # ctest's skip code says "Skipped: why".
  awk '/: Skipped$/ { getline; print; next } /^Skipped: / { sub(/^Skipped: /, ""); print }' "$junit" |
    sed -e 's/&quot;/"/g' -e "s/&apos;/'/g" -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' \
      >>"$SUMMARY_REASONS"
}

# print_summary: the counts of each stage, then the reasons for the skips, then the whole
# run's counts alone on the last line. Fails when anything failed.
print_summary() {
  echo
  local stage
  for stage in "${SUMMARY_STAGES[@]}"; do echo "$stage"; done
  if [ "$SUMMARY_SKIPPED" -eq 0 ]; then
    echo "Skipped: none"
  else
    local reasons
    reasons=$(sort "$SUMMARY_REASONS" | uniq -c | sort -rn |
      sed 's/^ *\([0-9]*\) \(.*\)$/\2 (\1)/' | awk '{ printf "%s%s", (NR > 1 ? "; " : ""), $0 }')
    echo "Skipped: ${reasons:-no reason given}"
  fi
  echo "Total: $SUMMARY_PASSED passed, $SUMMARY_FAILED failed, $SUMMARY_SKIPPED skipped"
  [ "$SUMMARY_FAILED" -eq 0 ]
}
