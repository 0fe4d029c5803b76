#!/usr/bin/env bash
# The house style, as .clang-format states it.
#   scripts/format.sh            formats the C and C++ files changed since origin/main (or HEAD~1)
#   scripts/format.sh --all      formats every C and C++ file
#   scripts/format.sh --check    fails, naming them, if any file is not formatted
# Expected outputs of the project generator are byte-exact texts, never formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "format: clang-format is missing (scripts/setup.sh installs it)" >&2; exit 1; }

sources() {
	git ls-files -- '*.c' '*.cpp' '*.h' | grep -v '^generate/tests/expected/' || true
}

case "${1:-}" in
	--check)
		bad=()
		while IFS= read -r f; do
			clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
		done < <(sources)
		if [ ${#bad[@]} -ne 0 ]; then
			echo "format: not in the house style (run scripts/format.sh):" >&2
			printf '  %s\n' "${bad[@]}" >&2
			exit 1
		fi
		;;
	--all)
		sources | xargs -r clang-format -i
		;;
	"")
		base=$(git merge-base HEAD origin/main 2>/dev/null || git rev-parse HEAD~1)
		{ git diff --name-only "$base" -- '*.c' '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.c' '*.cpp' '*.h'; } \
			| grep -v '^generate/tests/expected/' | sort -u | while IFS= read -r f; do
				[ -f "$f" ] && clang-format -i "$f"
			done
		;;
	*)
		echo "usage: scripts/format.sh [--all | --check]" >&2
		exit 2
		;;
esac
