#!/usr/bin/env python3
"""Makes the program's web page from its template:

    make_page.py TEMPLATE OUTPUT ICON PROGRAM_JS [--one-file --notices NOTICES]

Beside the program's files, the page names them (the icon and the program's script as files
next to it, the manifest a tablet puts the page on its home screen by, and the worker that
keeps the files for a page opened without a network); in one file, it carries the icon and the script inside, the script with the
program's code in it, so that the page opens from a disc by double click, and the licence
notices of what the program contains, which the folder carries as a file of their own.
"""
import argparse
import base64
import html
import pathlib
import sys


def main():
    parser = argparse.ArgumentParser()
    for name in ("template", "output", "icon", "program"):
        parser.add_argument(name, type=pathlib.Path)
    parser.add_argument("--one-file", action="store_true")
    parser.add_argument("--notices", type=pathlib.Path)
    arguments = parser.parse_args()
    template, output, icon, program = (arguments.template, arguments.output, arguments.icon,
                                       arguments.program)
    one_file = arguments.one_file
    page = template.read_text(encoding="utf-8")
    if one_file:
        icon_ref = "data:image/png;base64," + base64.b64encode(icon.read_bytes()).decode()
        # Inside a script element, only "</script" could end it early.
        code = program.read_text(encoding="utf-8").replace("</script", "<\\/script")
        notices = html.escape(arguments.notices.read_text(encoding="utf-8"))
        program_ref = ("<script>\n" + code + "\n</script>\n"
                       '<pre id="notices" hidden>\n' + notices + "</pre>")
    else:
        icon_ref = icon.name
        program_ref = '<script src="' + program.name + '"></script>'
    # A file opened from a disc has no worker, nor a home screen's manifest, and needs neither.
    home_screen = "" if one_file else (
        '<link rel="manifest" href="manifest.webmanifest">\n'
        '<link rel="apple-touch-icon" href="kepler-256.png">\n'
        '<meta name="theme-color" content="#ffffff">')
    for token, value in (("@ICON@", icon_ref), ("@IN_ONE_FILE@", "true" if one_file else "false"),
                         ("@PROGRAM@", program_ref), ("@HOME_SCREEN@", home_screen)):
        page = page.replace(token, value)
    output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    sys.exit(main())
