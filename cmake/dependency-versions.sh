# The versions of the libraries built from Debian's source packages, read by the build
# scripts. A pinned version that is no longer served gives way to the newest of its series.
sdl3_version=3.2.10+ds-1
sdl3_series='^3\.([2-9]|[1-9][0-9])\.'   # SDL 3.2 or later
imgui_version=1.92.2b+ds-1
imgui_series='^1\.92\.'                  # the font and texture interface of 1.92
