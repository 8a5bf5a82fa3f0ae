# The C++ runtime and the third-party libraries linked from their static archives, glibc alone
# staying shared: loading and binding some twenty shared objects took about 3 ms of every start of
# the program, most of its way to main. The price: a fix in one of them reaches the program only
# when it is built again. TOBR_STATIC_LIBRARIES=OFF links them shared; the sanitizer builds do,
# as they check our code and are not what is shipped.
option(TOBR_STATIC_LIBRARIES "Link the C++ runtime and the third-party libraries statically" ON)
if(TOBR_SANITIZE)
  set(TOBR_STATIC_LIBRARIES OFF)
endif()

# Points an imported target at the static archives pkg-config lists for module: the target's own
# first, then everything it needs, in link order. The C library's parts stay shared.
function(tobr_link_statically target module)
  pkg_check_modules(tobr_pc_${module} REQUIRED QUIET ${module})
  set(archives)
  foreach(name IN LISTS tobr_pc_${module}_STATIC_LIBRARIES)
    if(name MATCHES "^(c|m|dl|rt|pthread)$")
      list(APPEND archives ${name})
    else()
      find_library(TOBR_ARCHIVE_${name} NAMES lib${name}.a REQUIRED)
      list(APPEND archives ${TOBR_ARCHIVE_${name}})
    endif()
  endforeach()
  list(POP_FRONT archives own)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${own} IMPORTED_LOCATION_RELEASE ${own}
    INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

if(TOBR_STATIC_LIBRARIES)
  add_link_options(-static-libstdc++ -static-libgcc)
  foreach(pair ZLIB::ZLIB=zlib PNG::PNG=libpng Freetype::Freetype=freetype2 Fontconfig::Fontconfig=fontconfig
      X11::X11=x11 X11::Xext=xext X11::Xrender=xrender X11::Xrandr=xrandr X11::Xss=xscrnsaver
      X11::Xfixes=xfixes X11::Xi=xi X11::Xtst=xtst)
    string(REPLACE "=" ";" pair ${pair})
    list(GET pair 0 target)
    list(GET pair 1 module)
    tobr_link_statically(${target} ${module})
  endforeach()
  # giflib (for the tests) has no pkg-config file and needs nothing more.
  if(TARGET GIF::GIF)
    find_library(TOBR_ARCHIVE_gif NAMES libgif.a REQUIRED)
    set_target_properties(GIF::GIF PROPERTIES IMPORTED_LOCATION ${TOBR_ARCHIVE_gif})
  endif()
endif()
