#!/usr/bin/env bash
# Drafts the Traditional Chinese of every text the translation file has none for, with
# OpenCC's character table for Taiwan (s2tw; its phrase mode over-converts). The drafts
# stay marked unfinished, which the build leaves out and the tests refuse, until someone
# has read each one and taken the mark off (Qt Linguist, or by hand).
#   scripts/draft-translation.sh [translations/tessolin_zh_Hant.ts]
# Needs opencc and python3, at writing time only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ts=${1:-$root/translations/tessolin_zh_Hant.ts}
command -v opencc >/dev/null || { echo "draft-translation: opencc is not installed (apt install opencc)" >&2; exit 1; }
python3 - "$ts" <<'PY'
import html, re, subprocess, sys
path = sys.argv[1]
text = open(path, encoding="utf-8").read()
empty = re.compile(r'(<source>([^<]*)</source>(\s*)<translation type="unfinished">)(</translation>)')
def draft(match):
    source = html.unescape(match.group(2))
    out = subprocess.run(["opencc", "-c", "s2tw"], input=source, capture_output=True, text=True, check=True).stdout
    return match.group(1) + html.escape(out, quote=False) + match.group(4)
open(path, "w", encoding="utf-8").write(empty.sub(draft, text))
PY
