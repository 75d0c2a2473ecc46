# Run at build time (cmake -P) once the page's files are in SITE: writes SITE/service-worker.js from TEMPLATE with
# FILES (paths under SITE, separated by commas) as what it caches and the hash of those files as its build's name, so
# that every change to the page is a new cache; the worker is rewritten only when that changes.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "WriteServiceWorker: ${SITE}/${file} is missing; the page's build did not write it")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 BUILD)
list(JOIN FILES "', '" FILES)
set(FILES "'${FILES}'")
file(READ ${TEMPLATE} template)
file(CONFIGURE OUTPUT ${SITE}/service-worker.js CONTENT "${template}" @ONLY)
