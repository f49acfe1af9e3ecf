# Writes the site's service worker (sw.js, from the template beside this file) with the list of
# every file of the built page and a version that is a hash of them all, so that any changed file
# makes a new cache. Files under promo/ are left to the network. Run by cmake -P with SOURCE and
# SITE set, after the program is linked and the page laid out; sw.js is rewritten only when it
# changes.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(listed "'./'")
set(digest "")
foreach(f ${files})
  if(f STREQUAL "sw.js" OR f MATCHES "^promo/" OR f MATCHES "\\.(br|gz)$")
    continue()
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND digest "${f} ${h}\n")
  string(APPEND listed ", '${f}'")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SOURCE}/apps/lawnpatch-web/sw.js template)
string(REPLACE "@VERSION@" "${version}" worker "${template}")
string(REPLACE "@FILES@" "${listed}" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
