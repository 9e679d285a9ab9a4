# bash completion for gridly: its DOS switches (/ALL, and the same with a - for the /), its
# -- options, and worksheet files for the file argument (.wks, .wk1 and Symphony's .wrk and
# .wr1 in any letter case, and folders). @LISTFILE completes any file name after the @.
#
# Installed as bash-completion/completions/gridly, where bash-completion loads it the first
# time gridly is completed; `source` it to try it without installing.

# Adds to COMPREPLY the words after the first argument that begin with it. bash puts in
# place of the typed word what all words offered begin with, so a word whose letters differ
# in case from the typed ones is offered only when none matches as typed: gridly reads
# switches in upper case, and /mo becomes /MONO, but --c stays --csv rather than --.
_gridly_add_matching() {
  local typed=$1 word
  shift
  local -a matching=()
  for word; do
    [[ $word == "$typed"* ]] && matching+=("$word")
  done
  if ((${#matching[@]} == 0)); then
    for word; do
      [[ ${word^^} == "${typed^^}"* ]] && matching+=("$word")
    done
  fi
  COMPREPLY+=("${matching[@]}")
}

# The word as the shell will pass it: an opening quote dropped, backslash escapes undone.
_gridly_dequote() {
  local word=$1 plain="" i
  case $word in
    \'*) printf '%s' "${word:1}"; return ;;
    \"*) word=${word:1} ;;
  esac
  for ((i = 0; i < ${#word}; i++)); do
    if [[ ${word:i:1} == \\ ]] && ((i + 1 < ${#word})); then
      ((i++))
    fi
    plain+=${word:i:1}
  done
  printf '%s' "$plain"
}

# Adds the path $2 behind the prefix $1 (the @ of a list file), and then $3 (a folder's
# slash). bash quotes a plain name and gives a folder its slash; behind a prefix it would
# also quote the @, so such a name is quoted here and a folder gets its slash here.
_gridly_add_path() {
  local quoted
  if [[ -n $1 ]]; then
    printf -v quoted '%q' "$2"
    COMPREPLY+=("$1$quoted${3-}")
  else
    COMPREPLY+=("$2")
  fi
}

# Adds the folders beginning with $2 and, unless $1 is "folders", the files: worksheets when
# $1 is "worksheets", any file when it is "files"; each behind the prefix $3.
_gridly_add_paths() {
  local kind=$1 typed prefix=${3-} path before=${#COMPREPLY[@]}
  typed=$(_gridly_dequote "$2")
  local -a folders files
  mapfile -t folders < <(compgen -d -- "$typed")
  for path in "${folders[@]}"; do
    _gridly_add_path "$prefix" "$path" /
  done
  if [[ $kind != folders ]]; then
    mapfile -t files < <(compgen -f -- "$typed")
    local -A isFolder=()
    for path in "${folders[@]}"; do isFolder[$path]=1; done
    for path in "${files[@]}"; do
      [[ -n ${isFolder[$path]-} ]] && continue
      if [[ $kind == worksheets ]]; then
        case ${path,,} in
          *.wks | *.wk1 | *.wrk | *.wr1) ;;
          *) continue ;;
        esac
      fi
      _gridly_add_path "$prefix" "$path"
    done
  fi
  if [[ -z $prefix ]] && ((${#COMPREPLY[@]} > before)); then
    compopt -o filenames 2>/dev/null
  fi
  return 0
}

_gridly() {
  local -a switches=(/ALL /MONO /-MONO /COLOR /-COLOR /-I /P /? /FIT)
  local -a dashSwitches=(-ALL -MONO --MONO -COLOR --COLOR --I -P -? -FIT)
  local -a options=(--help -h --version --text --csv --xlsx --output -o --output-dir --force
                    --find)
  local cword=$COMP_CWORD
  local cur=${COMP_WORDS[cword]} line=${COMP_LINE:0:COMP_POINT} i
  COMPREPLY=()

  # bash splits a word at an @ (for host names) and at a colon, but replaces the @ with the
  # word after it: an @ that starts a word and the word after it are one list file name.
  if ((cword > 1)) && [[ ${COMP_WORDS[cword - 1]} == @ && $line == *[[:blank:]]@"$cur" ]]; then
    cur=@$cur
    ((cword--))
  elif [[ -n $cur && $line == *"$cur" && ${line%"$cur"} != *[[:blank:]] ]]; then
    # The rest of a word that a colon split, such as the port of /PLPT1:
    return 0
  fi
  local prev=""
  ((cword > 0)) && prev=${COMP_WORDS[cword - 1]}

  # After -- every word is the file specification, whatever it begins with.
  for ((i = 1; i < cword; i++)); do
    if [[ ${COMP_WORDS[i]} == -- ]]; then
      _gridly_add_paths worksheets "$cur"
      return 0
    fi
  done

  case $prev in
    --output | -o) _gridly_add_paths files "$cur"; return 0 ;;
    --output-dir) _gridly_add_paths folders "$cur"; return 0 ;;
    --find) return 0 ;;
  esac

  case $cur in
    @*)
      _gridly_add_paths files "${cur:1}" @
      ;;
    -*)
      _gridly_add_matching "$cur" "${options[@]}" "${dashSwitches[@]}"
      ;;
    /*/*)
      _gridly_add_paths worksheets "$cur"
      ;;
    /*)
      # A word that begins with / is a path when it names a folder of /, and a switch
      # otherwise; a switch in other letters than typed only when no path matches.
      _gridly_add_paths worksheets "$cur"
      if ((${#COMPREPLY[@]} > 0)); then
        local -a exact=()
        for i in "${switches[@]}"; do [[ $i == "$cur"* ]] && exact+=("$i"); done
        COMPREPLY+=("${exact[@]}")
      else
        _gridly_add_matching "$cur" "${switches[@]}"
      fi
      ;;
    *)
      _gridly_add_paths worksheets "$cur"
      ;;
  esac

  # A port follows /P directly, and a folder's own files follow its slash.
  if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == [-/][Pp] || ${COMPREPLY[0]} == */ ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _gridly gridly
