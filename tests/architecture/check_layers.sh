#!/bin/sh
# The layering the build cannot see: the ground floors include nothing from above them,
# pages know no other page and not the window, and the Qt-free core libraries reference
# no Qt symbol.
#   check_layers.sh SOURCE_ROOT CORE_LIBRARY...
set -u
root=$1
shift
status=0

fail() {
  echo "$1" >&2
  status=1
}

# The ground floors include only from their own floor and those below: device/ at the
# bottom, draw/ on it, pages/ on both; the recorders, the program, the window and the
# rest build on them.
floor_includes() {  # floor_includes FOLDER ALLOWED-FOLDERS (an alternation for grep -E)
  grep -rnE --include='*.h' --include='*.cpp' '#include "[^"/]+/' "$root/$1" |
    grep -vE "#include \"($2)/"
}

for floor in 'device:device' 'draw:device|draw' 'pages:device|draw|pages'; do
  found=$(floor_includes "${floor%%:*}" "${floor#*:}")
  [ -z "$found" ] || fail "${floor%%:*}/ includes from a folder above it:
$found"
done

# A page's header may be included by files of its own folder and by the window only.
page_includes() {  # page_includes PATTERN FOLDER...
  pattern=$1
  shift
  for folder in "$@"; do
    grep -rnE --include='*.h' --include='*.cpp' "#include \"($pattern)\"" "$root/$folder" |
      grep -v "^$root/ui/main_window\.\(h\|cpp\):"
  done
}

found=$(page_includes 'ui/(main_window|io_panel|start_page)\.h' recorders program pages draw device firmware)
[ -z "$found" ] || fail "window or I/O panel included outside ui/:
$found"
found=$(page_includes 'recorders/[a-z_]*_page\.h' ui program pages)
[ -z "$found" ] || fail "a recorder page included outside recorders/:
$found"
found=$(page_includes 'program/program_page\.h' ui recorders pages)
[ -z "$found" ] || fail "the program page included outside program/:
$found"
found=$(page_includes 'analysis_window/[a-z_]*\.h' recorders program pages draw device firmware analysis)
[ -z "$found" ] || fail "the analysis window included outside ui/:
$found"
found=$(page_includes 'ui/[a-z_]*\.h' recorders program)
[ -z "$found" ] || fail "recorders/ or program/ include from ui/:
$found"

# The analysis sits above the recorders and below the windows: nothing under it includes
# from it, and it includes no window, page or Qt header.
found=$(page_includes 'analysis/[a-z_]*\.h' device draw firmware recorders program)
[ -z "$found" ] || fail "a lower layer includes from analysis/:
$found"
found=$(grep -rnE --include='*.h' --include='*.cpp' '#include ["<](Q|ui/|pages/|[a-z_/]*_page\.h)' "$root/analysis")
[ -z "$found" ] || fail "analysis/ includes a window, a page or Qt:
$found"

for library in "$@"; do
  qt=$(nm -C --undefined-only "$library" | grep -E '(^|[^A-Za-z0-9_])(Q[A-Z][A-Za-z]*::|qt_)')
  [ -z "$qt" ] || fail "$(basename "$library") references Qt:
$qt"
done
exit $status
