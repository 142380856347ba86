# The Debian archive as this machine's own apt sources name it, for the scripts that fetch
# from it through an apt state of their own: sourced by them. The project writes down no
# archive of its own; it uses the mirror and keyring that the machine already trusts.
#
#   debian_archive_fields [APT_ETC [OS_RELEASE]]
#       prints the deb822 fields "URIs: ..." and, when the entry has one, "Signed-By: ..."
#       (an inline key keeps its lines) of the first entry, in the order apt reads them
#       (APT_ETC/sources.list, then APT_ETC/sources.list.d/*.list and *.sources by name),
#       that is of type deb or deb-src, is enabled and lists the release's own suite (its
#       codename, e.g. bookworm; the security archive lists only bookworm-security);
#       fails with a message when none does. APT_ETC defaults to /etc/apt, OS_RELEASE (whence
#       VERSION_CODENAME) to /etc/os-release.

debian_archive_fields() {
  local apt_etc=${1:-/etc/apt} os_release=${2:-/etc/os-release} codename file
  codename=$(sed -n 's/^VERSION_CODENAME=["'\'']\{0,1\}\([^"'\'']*\).*/\1/p' "$os_release" 2>/dev/null)
  if [ -z "$codename" ]; then
    echo "no release codename (VERSION_CODENAME) in $os_release to find the Debian archive by" >&2
    return 1
  fi
  local files=()
  [ -f "$apt_etc/sources.list" ] && files+=("$apt_etc/sources.list")
  for file in "$apt_etc"/sources.list.d/*; do
    case $file in *.list | *.sources) [ -f "$file" ] && files+=("$file") ;; esac
  done
  local fields=""
  [ "${#files[@]}" -eq 0 ] || fields=$(awk -v codename="$codename" '
    # One-line form: TYPE [OPTIONS] URI SUITE [COMPONENT...], options as key=value.
    function one_line(line,   options, n, words, i, signed_by) {
      sub(/#.*/, "", line)
      if (match(line, /\[[^]]*\]/)) {
        options = substr(line, RSTART + 1, RLENGTH - 2)
        line = substr(line, 1, RSTART - 1) " " substr(line, RSTART + RLENGTH)
        n = split(options, words, /[ \t]+/)
        for (i = 1; i <= n; i++) {
          if (tolower(words[i]) ~ /^signed-by=/) signed_by = substr(words[i], 11)
        }
      }
      n = split(line, words, /[ \t]+/)
      if (words[1] == "") { for (i = 1; i < n; i++) words[i] = words[i + 1]; n-- }
      if (n < 3 || (words[1] != "deb" && words[1] != "deb-src") || words[3] != codename) return 0
      print "URIs: " words[2]
      if (signed_by != "") print "Signed-By: " signed_by
      return 1
    }
    # deb822 form: stanzas apart by blank lines, fields with indented continuation lines.
    function stanza_ends(   types, suites, uris, n, words, i, found) {
      types = " " field["types"] " "; suites = " " field["suites"] " "
      if (tolower(field["enabled"]) !~ /^ *(no|false|0) *$/ &&
          (types ~ /[ \t]deb[ \t]/ || types ~ /[ \t]deb-src[ \t]/) &&
          suites ~ ("[ \t]" codename "[ \t]")) {
        n = split(field["uris"], words, /[ \t]+/)
        for (i = 1; i <= n; i++) if (words[i] != "") { uris = words[i]; break }
        if (uris != "") {
          print "URIs: " uris
          if (field["signed-by"] != "") print "Signed-By:" raw["signed-by"]
          found = 1
        }
      }
      delete field; delete raw; name = ""
      return found
    }
    # A found entry ends the reading (exit still runs END, which then adds nothing).
    FNR == 1 { if (deb822 && (done = stanza_ends())) exit; deb822 = FILENAME ~ /\.sources$/ }
    !deb822 { if ((done = one_line($0))) exit; next }
    /^[ \t]*#/ { next }
    /^[ \t]*$/ { if ((done = stanza_ends())) exit; next }
    /^[ \t]/ {
      if (name != "") { raw[name] = raw[name] "\n" $0; field[name] = field[name] " " $0 }
      next
    }
    {
      name = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      raw[name] = value
      sub(/^[ \t]+/, "", value)
      field[name] = value
    }
    END { if (deb822 && !done) stanza_ends() }
  ' "${files[@]}")
  if [ -z "$fields" ]; then
    echo "none of the machine's apt sources ($apt_etc/sources.list, $apt_etc/sources.list.d) names the Debian archive: no enabled deb or deb-src entry lists the suite $codename" >&2
    return 1
  fi
  printf '%s\n' "$fields"
}
