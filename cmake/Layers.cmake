# The game in the README's layers, one static library each, none with SDL; each links the layer
# below it. The desktop build and the browser build both include this file. Which folder may
# include which is checked by the CTest case `layout` (scripts/check-layout.py).
set(BRIVELL_SRC ${CMAKE_CURRENT_LIST_DIR}/../src)

# A warning in src/ is an error (`make test`, `make web`); the tests, tools and third-party
# headers keep theirs as warnings. -DBRIVELL_WERROR=OFF for a compiler newer than the code.
option(BRIVELL_WERROR "Treat a warning in src/ as an error" ON)
function(brivell_strict name)
  if(BRIVELL_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
endfunction()

function(brivell_layer name)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${BRIVELL_SRC}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${BRIVELL_SRC})
  brivell_strict(${name})
endfunction()

# The engine layer: scene objects, components, frame order, widgets, services.
brivell_layer(brivell_engine platform)
# The game's components, which call each other in both directions.
brivell_layer(brivell_game player combat items timers world missions persistence shell)
target_link_libraries(brivell_game PUBLIC brivell_engine)
# The scene: reads content/ and assembles the game (JSON through the caller's nlohmann target).
brivell_layer(brivell_scene scene)
target_link_libraries(brivell_scene PUBLIC brivell_game)
