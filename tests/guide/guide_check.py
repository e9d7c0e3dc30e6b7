#!/usr/bin/env python3
"""Checks the user's guide against the program it describes.

  guide_check.py SOURCE_DIR

Every page of guide/ is listed in guide/CMakeLists.txt (so that it is installed) and in the
contents (index.html); every link between the pages leads to a page and anchor that exist;
every picture is one that tools/guide-pictures.sh makes; every command of the menu bar
(resources/menus.rc) is named on the page of the menu commands, every dialog caption
(the resources' CAPTION lines) on the page of the dialogs, and every shortcut key
(resources/accelerators.rc) on the page of the keys. A command, dialog or key added to
the program without its place in the guide fails here, naming it.
"""
import html.parser
import os
import re
import sys

# Dialogs no menu command opens, with the reason.
UNDOCUMENTED_DIALOGS = {
    "Set Editor Tabs and Font": "the text windows' font dialog has no menu command",
}


class Page(html.parser.HTMLParser):
    """The links, pictures, anchors and text of one page."""

    def __init__(self):
        super().__init__()
        self.links = []
        self.pictures = []
        self.anchors = set()
        self.text = []
        self.missing_alt = False

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if "id" in values:
            self.anchors.add(values["id"])
        if tag == "a" and "href" in values:
            self.links.append(values["href"])
        if tag == "img":
            self.pictures.append(values.get("src", ""))
            if not values.get("alt"):
                self.missing_alt = True

    def handle_data(self, data):
        self.text.append(data)

    def handle_entityref(self, name):
        self.text.append({"gt": ">", "lt": "<", "amp": "&"}.get(name, ""))

    def plain(self):
        return re.sub(r"\s+", " ", "".join(self.text))


def read(path):
    with open(path, encoding="cp1252") as f:
        return f.read()


def main():
    root = sys.argv[1]
    guide = os.path.join(root, "guide")
    problems = []
    pages = {}
    for name in sorted(os.listdir(guide)):
        if name.endswith(".html"):
            page = Page()
            page.feed(read(os.path.join(guide, name)))
            pages[name] = page

    listed = read(os.path.join(guide, "CMakeLists.txt"))
    for name in sorted(pages) + ["style.css"]:
        if not re.search(r"^\s+" + re.escape(name) + r"$", listed, re.M):
            problems.append("%s is not listed in guide/CMakeLists.txt" % name)
    contents = set(link.split("#")[0] for link in pages["index.html"].links)
    for name in pages:
        if name != "index.html" and name not in contents:
            problems.append("%s is not in the contents (index.html)" % name)

    pictures = set(re.findall(r"^#\s+shoot (\S+)",
                              read(os.path.join(root, "tools", "guide-pictures.sh")), re.M))
    for name, page in sorted(pages.items()):
        if page.missing_alt:
            problems.append("%s: a picture without an alt text" % name)
        for link in page.links:
            if re.match(r"[a-z]+:", link):
                problems.append("%s: a link out of the guide: %s" % (name, link))
                continue
            target, _, anchor = link.partition("#")
            target = target or name
            if target not in pages:
                problems.append("%s: a link to a page that is not there: %s" % (name, link))
            elif anchor and anchor not in pages[target].anchors:
                problems.append("%s: a link to an anchor that is not there: %s" % (name, link))
        for src in page.pictures:
            match = re.match(r"pictures/(.+)\.png$", src)
            if not match or match.group(1) not in pictures:
                problems.append("%s: a picture the picture script does not make: %s" % (name, src))

    menus = pages["menus.html"].plain()
    menu_source = read(os.path.join(root, "resources", "menus.rc"))
    for text in re.findall(r'MENUITEM "([^"]+)"', menu_source):
        item = text.split("\\t")[0].replace("&", "")
        # The Size popup's point sizes are named as the popup.
        if item.isdigit():
            continue
        if item not in menus:
            problems.append('menus.html does not name the command "%s"' % item)
    for text in re.findall(r'POPUP "([^"]+)"', menu_source):
        popup = text.replace("&", "")
        if popup not in menus:
            problems.append('menus.html does not name the menu "%s"' % popup)

    dialogs = pages["dialogs.html"].plain()
    resources = os.path.join(root, "resources")
    for name in sorted(os.listdir(resources)):
        if name.endswith(".rc"):
            for caption in re.findall(r'^CAPTION "([^"]+)"', read(os.path.join(resources, name)),
                                      re.M):
                caption = caption.strip()
                if caption not in dialogs and caption not in UNDOCUMENTED_DIALOGS:
                    problems.append('dialogs.html does not name the dialog "%s" (%s)' %
                                    (caption, name))

    keys = pages["keyboard.html"].plain()
    for line in read(os.path.join(resources, "accelerators.rc")).splitlines():
        match = re.match(r'\s*("\^?(\w)"|VK_(\w+)), (IDM_\w+)(.*)', line)
        if not match or "UNASSIGNED" in match.group(4):
            continue
        if match.group(3):
            key = match.group(3)
        else:
            key = match.group(2)
        modifiers = match.group(5)
        name = key
        if match.group(1).startswith('"^') or "CONTROL" in modifiers:
            name = "Ctrl+" + ("Shift+" if "SHIFT" in modifiers else "") + key
        elif "SHIFT" in modifiers:
            name = "Shift+" + key
        if name not in keys:
            problems.append("keyboard.html does not name the key %s (%s)" % (name, match.group(4)))

    for problem in problems:
        print(problem)
    print("guide: %d pages, %d pictures: %s" %
          (len(pages), len(pictures), "%d problems" % len(problems) if problems else "as the program is"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
