# cmake -P: the warning options chosen for each compiler, with and without warnings as errors.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/uyarilar.cmake)

function(bekle msvc hata beklenen)
  mirvelta_uyari_secenekleri(sonuc ${msvc} ${hata})
  if(NOT "${sonuc}" STREQUAL "${beklenen}")
    message(FATAL_ERROR "msvc=${msvc} hata=${hata}: '${sonuc}', expected '${beklenen}'")
  endif()
endfunction()

bekle(ON OFF "/W4")
bekle(ON ON "/W4;/WX")
bekle(OFF OFF "-Wall;-Wextra")
bekle(OFF ON "-Wall;-Wextra;-Werror")
bekle(FALSE TRUE "-Wall;-Wextra;-Werror")
