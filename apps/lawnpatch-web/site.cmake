# Lays out the page beside the program: index.html, its manifest and icons, the promoted apps
# (promo/), assets/art and assets/sounds, and assets.json,
# which names each picture and sound by the name the game uses (a PNG wins over an SVG of the same
# name, an OGG over a WAV, as on the desktop) and how each SVG picture fits the box it is drawn
# in (its preserveAspectRatio), as librsvg fits it on the desktop. Run by cmake -P with SOURCE and SITE set.
file(MAKE_DIRECTORY ${SITE}/assets/art ${SITE}/assets/sounds ${SITE}/icons)
file(COPY_FILE ${SOURCE}/apps/lawnpatch-web/index.html ${SITE}/index.html)
# What makes it an app a tablet installs: its manifest and home-screen icons.
file(COPY_FILE ${SOURCE}/apps/lawnpatch-web/manifest.webmanifest ${SITE}/manifest.webmanifest)
file(GLOB icons ${SOURCE}/apps/lawnpatch-web/icons/*.png)
file(COPY ${icons} DESTINATION ${SITE}/icons)
# The promoted apps the menu's tiles show, as their server would answer for each: its status,
# its store address and its tile (the page asks its own promo/ for them).
file(COPY ${SOURCE}/apps/lawnpatch-web/promo DESTINATION ${SITE})

function(lp_pick out dir first second)
  file(GLOB a ${SOURCE}/assets/${dir}/*.${first})
  file(GLOB b ${SOURCE}/assets/${dir}/*.${second})
  set(entries "")
  set(names "")
  foreach(f ${a} ${b})
    get_filename_component(name ${f} NAME_WE)
    get_filename_component(file ${f} NAME)
    list(FIND names "${name}" seen)
    if(seen EQUAL -1)
      list(APPEND names "${name}")
      configure_file(${f} ${SITE}/assets/${dir}/${file} COPYONLY)
      list(APPEND entries "\"${name}\": \"assets/${dir}/${file}\"")
      if(file MATCHES "\\.svg$")
        file(READ ${f} head LIMIT 1000)
        string(REGEX MATCH "<svg[^>]*>" root "${head}")
        set(fit "xMidYMid meet")
        if(root MATCHES "preserveAspectRatio=\"([^\"]*)\"")
          set(fit "${CMAKE_MATCH_1}")
        endif()
        list(APPEND fits "\"${name}\": \"${fit}\"")
      endif()
    endif()
  endforeach()
  list(JOIN entries ",\n    " joined)
  set(${out} "${joined}" PARENT_SCOPE)
  set(${out}_names "${names}" PARENT_SCOPE)
  list(JOIN fits ",\n    " fitsJoined)
  set(${out}_fit "${fitsJoined}" PARENT_SCOPE)
endfunction()

lp_pick(art art png svg)
lp_pick(sounds sounds ogg wav)

# Every picture also goes into one file, assets/art.pack, one after another, so that the page
# fetches the art in one request and decodes the pictures side by side; assets.json says where
# each one sits in it (its first byte and its length).
set(packed "")
set(parts "")
set(at 0)
foreach(name ${art_names})
  string(REGEX MATCH "\"${name}\": \"([^\"]*)\"" hit "${art}")
  set(f ${SITE}/${CMAKE_MATCH_1})
  file(SIZE ${f} size)
  list(APPEND packed ${f})
  list(APPEND parts "\"${name}\": [${at}, ${size}]")
  math(EXPR at "${at} + ${size}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${packed} OUTPUT_FILE ${SITE}/assets/art.pack.new RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "site: the pictures could not be packed into assets/art.pack")
endif()
file(COPY_FILE ${SITE}/assets/art.pack.new ${SITE}/assets/art.pack ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/assets/art.pack.new)
list(JOIN parts ",\n    " parts)
file(WRITE ${SITE}/assets.json "{\n  \"art\": {\n    ${art}\n  },\n  \"fit\": {\n    ${art_fit}\n  },\n  \"pack\": {\n    \"file\": \"assets/art.pack\",\n    \"parts\": {\n    ${parts}\n    }\n  },\n  \"sounds\": {\n    ${sounds}\n  }\n}\n")
