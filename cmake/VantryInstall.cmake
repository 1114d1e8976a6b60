# What `cmake --install` puts where, under the prefix:
#
#   bin/vantry, bin/vantry-editor        the command and neomutt's reply editor
#   lib/vantry/                          the project's own shared objects: the
#                                        platform layer, the lazily loaded
#                                        formats and fonts libraries and the
#                                        add-in module (private: nothing else
#                                        links them)
#   share/vantry/neomuttrc               the neomutt settings
#   share/man/man1/                      vantry(1), vantry-COMMAND(1), vantry-editor(1)
#   share/bash-completion/completions/vantry, share/zsh/vendor-completions/_vantry
#   share/doc/vantry/                    LICENSE, THIRD_PARTY_NOTICES, README.md
#
# Every run path is relative to the object that carries it ($ORIGIN), so an
# installed tree can be moved or copied whole and still runs. Each object is
# linked with the run path it is installed with, so that nothing is edited
# at install time: CMake would make room for such an edit by padding the
# built run path with empty entries, which the loader reads as the current
# folder.

set(VANTRY_INSTALL_LIBDIR lib/vantry)
set(VANTRY_INSTALL_DOCDIR share/doc/vantry)

# The shared objects sit in one folder built and installed alike.
set(vantry_private_libraries vantry_platform vantry_formats vantry_fonts vantry_module)
set_target_properties(${vantry_private_libraries} PROPERTIES
  INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS ${vantry_private_libraries} LIBRARY DESTINATION ${VANTRY_INSTALL_LIBDIR})

# The program is two levels under the build's lib/ folder (src/cli/vantry)
# but one beside the installed one (bin/vantry), so the installed program is
# its own link of the same objects, with the installed run path.
add_executable(vantry_installed $<TARGET_OBJECTS:vantry>)
target_link_libraries(vantry_installed PRIVATE vantry_cli vantry_sanitize)
set_target_properties(vantry_installed PROPERTIES
  OUTPUT_NAME vantry
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed-bin
  INSTALL_RPATH "$ORIGIN/../${VANTRY_INSTALL_LIBDIR}" BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS vantry_installed RUNTIME DESTINATION bin)
install(PROGRAMS contrib/neomutt/vantry-editor DESTINATION bin)

install(FILES contrib/neomutt/neomuttrc DESTINATION share/vantry)
install(FILES LICENSE THIRD_PARTY_NOTICES README.md DESTINATION ${VANTRY_INSTALL_DOCDIR})

install(DIRECTORY ${VANTRY_DOCS_DIR}/man/ DESTINATION share/man/man1)
install(FILES ${VANTRY_DOCS_DIR}/completion/vantry.bash
        DESTINATION share/bash-completion/completions RENAME vantry)
install(FILES ${VANTRY_DOCS_DIR}/completion/_vantry DESTINATION share/zsh/vendor-completions)
