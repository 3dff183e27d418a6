# The manual page of each program, made at build time by help2man from the program's own --help
# and --version (so it follows the options as they change), compressed as Debian wants it
# (gzip -9n) and installed under share/man/man1. Target: manuais_dos_programas.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
include(GNUInstallDirs)

set(pasta_dos_manuais ${PROJECT_BINARY_DIR}/manuais)
file(MAKE_DIRECTORY ${pasta_dos_manuais})
set(programas_com_manual corvane corvane-preenchimento corvane-anfitriao)
set(manuais)

# The page of `alvo`, installed as `nome`: `resumo` is its one-line NAME entry, and every page
# points to the other two. help2man takes both from an include file (an argument's accents it
# would mangle).
function(corvane_manual alvo nome resumo)
    set(outros ${programas_com_manual})
    list(REMOVE_ITEM outros ${nome})
    list(TRANSFORM outros APPEND "(1)")
    list(JOIN outros ", " veja)
    set(pagina ${pasta_dos_manuais}/${nome}.1)
    # Rewritten only when it changes, so a new configuration does not remake the page.
    file(CONFIGURE OUTPUT ${pagina}.h2m CONTENT "[NAME]\n${nome} \\- ${resumo}\n\n[SEE ALSO]\n${veja}\n" @ONLY)
    add_custom_command(OUTPUT ${pagina}.gz
        COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 CORVANE_PROGRAMA=$<TARGET_FILE:${alvo}>
            ${HELP2MAN} --locale=C.UTF-8 --no-info --section=1 --include=${pagina}.h2m --output=${pagina}
            ${PROJECT_SOURCE_DIR}/cmake/ajuda-para-o-manual
        COMMAND ${GZIP} -9 -n -f ${pagina}
        DEPENDS ${alvo} ${pagina}.h2m ${PROJECT_SOURCE_DIR}/cmake/ajuda-para-o-manual
        COMMENT "Manual page of ${nome}"
        VERBATIM)
    install(FILES ${pagina}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set(manuais ${manuais} ${pagina}.gz PARENT_SCOPE)
endfunction()

corvane_manual(CorvaneMacApp corvane "cofre pessoal com criptografia de ponta a ponta")
corvane_manual(CorvaneMacAutoFill corvane-preenchimento "extensão de preenchimento automático do Corvane")
corvane_manual(corvane-anfitriao corvane-anfitriao "anfitrião do preenchimento automático do Corvane")
add_custom_target(manuais_dos_programas ALL DEPENDS ${manuais})
