# The layers of the program, from the bottom up. This is the one list: the native build
# (CMakeLists.txt) and the web build (web/CMakeLists.txt) make their libraries and programs
# from it, and scripts/check-layers.sh checks every file under src/ against it.
#
#   zuvik_layer(NAME [ROOM DIR] [FILES STEM...] [ON LAYER|HEADER...] [LINKS TARGET...]
#               [PROGRAM TARGET] [BUILDS native|web...])
#
# ROOM    the folder under src/ that holds the layer (NAME when not given; "." is src/ itself).
# FILES   the layer holds only these files of its room (STEM.cpp and STEM.h); the room's layer
#         without FILES holds the rest. A file no layer holds fails the check.
# ON      what the layer stands on: whole layers, or single headers of a layer (the screen reads
#         the rules' shared model and nothing else of them). A file may include its own layer,
#         what its layer stands on and what those stand on in turn.
# LINKS   outside libraries it links (threads, libpng, SDL2).
# PROGRAM the layer is that program (an executable) rather than the library zuvik_NAME.
# BUILDS  the builds that make it: native, web or both (the default).
# Each layer's library or program links the layers it stands on and nothing else of ours, so
# what a file may include is what its layer links. cmake/layer_build.cmake reads this list.

# Header-only helpers below every layer: the key codes, the readers of what a user typed.
zuvik_layer(common)
# The virtual PC: video adapter, BIOS video and fonts, keyboard, mouse, timer, speaker.
zuvik_layer(pc LINKS Threads::Threads)
# The rules reach the screen only through the view the game installs; the key codes they
# name are common's.
zuvik_layer(rules ON common/keys.h)
# The screen draws the rules' shared model: the board, the game's position, the play
# options, the random source.
zuvik_layer(screen ON pc rules/board.h rules/position.h rules/play_options.h rules/random.h common/keys.h)
zuvik_layer(engine ON rules common/keys.h)
# Solving small boards exactly, beside the computer player.
zuvik_layer(solve ON rules LINKS Threads::Threads)
# Checks of the rules: perft's walks, the step perft, the record oracle (the command line,
# the tests and the fuzzers use them; the game does not).
zuvik_layer(verify ON rules common/keys.h LINKS Threads::Threads)
zuvik_layer(play ON engine screen)
zuvik_layer(app ON play)
# Game records: PDN, FEN, the kept files and the keeper.
zuvik_layer(record ON rules common/keys.h)
# zuvik-engine's commands, and the tool.
zuvik_layer(cli ON record engine solve verify common)
zuvik_layer(zuvik-engine ROOM cli FILES main ON cli PROGRAM zuvik-engine)

# What every host shares, the page too: text read-back, scaling, sound synthesis, the run
# to the program's end.
zuvik_layer(host FILES readback speaker_synth viewport picture_scaler run_to_end ON pc)
# What the window and the headless host share: PNG files and screenshots, the settings file
# and options, key names, the end signals.
zuvik_layer(host_native ROOM host ON host pc common LINKS PNG::PNG BUILDS native)
zuvik_layer(headless ROOM host/headless ON host_native common BUILDS native)
zuvik_layer(sdl ROOM host/sdl ON host_native LINKS SDL2::SDL2 BUILDS native)
zuvik_layer(web ROOM host/web ON host pc BUILDS web)

# The programs: the game with its window and headless host, the game as a web page.
zuvik_layer(zuvik ROOM . FILES main ON app record headless sdl PROGRAM zuvik BUILDS native)
zuvik_layer(page ROOM . FILES web_main ON app record web PROGRAM zuvik BUILDS web)
