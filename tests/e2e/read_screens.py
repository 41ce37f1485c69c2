"""Reads the real program as a screen reader does, over AT-SPI, while driving it with keys as a
person would, and checks on real screenshots that the keyboard focus can be seen.

Runs inside its own session bus (dbus-run-session) and X server; starts the accessibility bus
itself. Usage: read_screens.py PROGRAM FIXTURE_MAKER SCREENSHOT_FOLDER
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAM, MAKE_FIXTURE, SHOTS = sys.argv[1:4]
WAIT_SECONDS = 20
MINIMUM_CONTRAST = 3.0


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- the accessibility bus, the program, and the reader ---------------------------------------

work = tempfile.mkdtemp()
bus_launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
program = None


def wait_for(what, probe, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        found = probe()
        if found:
            return found
        if program is not None and program.poll() is not None:
            raise Failure(f"the program ended while waiting for {what}")
        time.sleep(0.05)
    raise Failure(f"no {what} within {seconds} s")


def bus_is_up():
    # Asked of the session bus, so that asking starts no second launcher.
    answer = subprocess.run(["dbus-send", "--session", "--print-reply",
                             "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                            capture_output=True, text=True, timeout=10).stdout
    return "boolean true" in answer


context = None


def pump():
    """Delivers the events that have come in."""
    while context is not None and context.iteration(False):
        pass


wait_for("accessibility bus", bus_is_up)

import pyatspi  # noqa: E402  (connects to the accessibility bus as it is imported)
from gi.repository import GLib  # noqa: E402

context = GLib.MainContext.default()


events = []


def record(event):
    try:
        source = event.source
        source.clearCache()
        if event.type == "object:announcement":
            # Qt 6.8 and later announce directly, with the text in the event.
            events.append(("announcement", source.getRole(), str(event.any_data), 1))
        else:
            events.append((event.type, source.getRole(), source.name, event.detail1))
    except Exception:  # an object gone before it was read
        pass


pyatspi.Registry.registerEventListener(record, "object:state-changed:showing",
                                       "object:state-changed:focused",
                                       "object:property-change:accessible-name",
                                       "object:announcement")

os.environ["XDG_CONFIG_HOME"] = os.path.join(work, "config")
os.makedirs(os.environ["XDG_CONFIG_HOME"])
database = os.path.join(work, "calendar.mdb")
subprocess.run([MAKE_FIXTURE, database], check=True)
with open(os.path.join(os.environ["XDG_CONFIG_HOME"], "Kelvaran.CFG"), "wb") as config:
    config.write(b'"' + database.encode() + b'"\r\n')
# Qt speaks over AT-SPI only when a screen reader runs, which this session has not; the program
# alone is told to speak anyway.
program_log = open(os.path.join(work, "program.log"), "w")
program = subprocess.Popen([PROGRAM], cwd=work, stdout=program_log, stderr=subprocess.STDOUT,
                           env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                    QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Kelvaran":
            return app
    return None


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def window(title):
    def probe():
        app = application()
        if app is None:
            return None
        for index in range(app.childCount):
            candidate = app.getChildAtIndex(index)
            if candidate is not None and candidate.name == title and showing(candidate):
                return candidate
        return None
    return wait_for(f'window "{title}"', probe)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def controls(window_accessible, role):
    return [c for c in descendants(window_accessible) if c.getRole() == role]


def named(window_accessible, role, name):
    found = [c for c in controls(window_accessible, role) if c.name == name]
    check(len(found) == 1, f'{window_accessible.name}: {len(found)} {role} named "{name}"')
    return found[0]


def labelled_by(accessible):
    labels = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return labels


# --- keys, windows and screenshots ------------------------------------------------------------

def x_window(title):
    def probe():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                "^" + re.escape(title) + "$"],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None
    return wait_for(f'X window "{title}"', probe)


def settle():
    time.sleep(0.3)
    pump()


def activate(title):
    # Without a window manager nothing activates a window that appears.
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window(title)], check=True, timeout=10)


def press(title, *keys):
    activate(title)
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True, timeout=10)
    settle()


def wait_for_focus(control):
    def focused():
        control.clearCache()
        return control.getState().contains(pyatspi.STATE_FOCUSED)
    wait_for(f"the focus on {control.name}", focused)
    settle()  # for the repaint that follows the focus


def screenshot(name):
    path = os.path.join(SHOTS, name + ".png")
    subprocess.run(["import", "-window", "root", path], check=True, timeout=20)
    ppm = subprocess.run(["convert", path, "ppm:-"], check=True, capture_output=True,
                         timeout=20).stdout
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
    width = int(header.group(1))
    pixels = ppm[header.end():]
    return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def most_common(colours):
    return max(set(colours), key=colours.count)


def ring_contrasts(focused, unfocused, extents):
    """The band of the control's edge that changed when it took the focus, measured against the
    same pixels unfocused, against the window just outside it and against the control just
    inside the band."""
    x, y, width, height = extents
    changed = [(px, py) for px in range(x, x + width) for py in range(y, y + height)
               if focused(px, py) != unfocused(px, py)]
    check(changed, f"nothing changes at {extents} when it takes the focus")
    band = [(px, py) for px, py in changed
            if min(px - x, py - y, x + width - 1 - px, y + height - 1 - py) < 2]
    outside = most_common([focused(x - 1, py) for py in range(y, y + height)] +
                          [focused(x + width, py) for py in range(y, y + height)])
    inside = most_common([focused(px, py) for px in (x + 2, x + width - 3)
                          for py in range(y + 2, y + height - 2)
                          if focused(px, py) == unfocused(px, py)])
    ring = {focused(px, py) for px, py in band}
    return {
        "changed pixels": len(changed),
        "edge band pixels": len(band),
        "edge band of the full perimeter": len(band) / (2 * 2 * (width + height) - 16),
        "against unfocused": min(contrast(focused(px, py), unfocused(px, py))
                                 for px, py in band),
        "against outside": min(contrast(r, outside) for r in ring),
        "against inside": min(contrast(r, inside) for r in ring),
    }


def focus_pairs(title, order):
    """Tabs through the window's controls from its first showing; each control is seen focused
    and, one Tab later, unfocused."""
    win = window(title)
    controls_in_order = [named(win, role, name) for name, role in order]
    extents = [c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for c in controls_in_order]
    activate(title)
    shots = []
    for step in range(len(order) + 1):
        if step:
            press(title, "Tab")
        wait_for_focus(controls_in_order[step % len(order)])
        shots.append(screenshot(f"{title}-focus-{step}"))
    results = []
    for step, (name, role) in enumerate(order):
        measured = ring_contrasts(shots[step], shots[step + 1], tuple(extents[step]))
        results.append((name, measured))
        for key in ("against unfocused", "against outside"):
            check(measured[key] >= MINIMUM_CONTRAST,
                  f"{title} {name}: focus ring {key} {measured[key]:.2f}:1")
        # The year and day labels overlap their bars by a pixel, hiding that much of the ring.
        check(measured["edge band of the full perimeter"] > 0.8,
              f"{title} {name}: the focus ring covers "
              f"{measured['edge band of the full perimeter']:.0%} of the edge")
    return results


# --- the checks -------------------------------------------------------------------------------

BUTTON, BAR, LIST, TEXT = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_LIST,
                           pyatspi.ROLE_TEXT)
report = []
started = time.localtime()


def taken_for_today(value, field):
    """The program took today's date at some moment of the run, which may pass midnight."""
    check(value in {getattr(started, field), getattr(time.localtime(), field)},
          f"{field} {value}, not today's")
    return value


months = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def announcements_since(start):
    pump()
    return [name for kind, role, name, shown in events[start:]
            if kind == "announcement" or (kind == "object:state-changed:showing" and shown
                                          and role == pyatspi.ROLE_NOTIFICATION)]


def check_main():
    main = window("FnrMain")
    check(main.getRole() == pyatspi.ROLE_FRAME, f"the main screen is a {main.getRoleName()}")
    for caption in ["Search by Saint  Name for Feast days ", "Search by  Date for  Feast Day",
                    "Quit", "Pascha", "Western Easter"]:
        named(main, BUTTON, caption)
    report.append(("FnrMain focus", focus_pairs("FnrMain", [
        ("Search by Saint  Name for Feast days ", BUTTON),
        ("Search by  Date for  Feast Day", BUTTON), ("Quit", BUTTON), ("Pascha", BUTTON),
        ("Western Easter", BUTTON)])))


def check_pascha():
    start = len(events)
    press("FnrMain", "alt+p")
    pascha = window("Form3")
    report.append(("Form3 focus", focus_pairs("Form3", [
        ("This Year", BUTTON), ("Year", BAR), ("Date of Pascha", LIST), ("Exit", BUTTON)])))
    check(pascha.description == "Search for when its Pascha ",
          f"Form3 described as {pascha.description!r}")
    year_bar = named(pascha, BAR, "Year")
    check(labelled_by(year_bar) == ["Year"], f"year bar labelled by {labelled_by(year_bar)}")
    year = taken_for_today(int(year_bar.queryValue().currentValue), "tm_year")
    date = f"5 May {year}"
    dates = named(pascha, LIST, "Date of Pascha")
    rows = [dates.getChildAtIndex(i).name for i in range(dates.childCount)]
    check(rows == [date], f"Pascha list reads {rows}")
    check(wait_for("first announcement", lambda: announcements_since(start)) == [date],
          f"first opening announced {announcements_since(start)}")

    year_label = [c for c in controls(pascha, pyatspi.ROLE_LABEL) if c.name == str(year)]
    check(len(year_label) == 1, "one year label")
    action = year_label[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"year label actions {names}")
    start = len(events)
    action.doAction(names.index("Press"))
    check(wait_for("announcement after the press", lambda: announcements_since(start)) == [date],
          f"the press announced {announcements_since(start)}")
    report.append(("Form3 announcement", date))

    # 1900 has no row: the message is an alert with the no-match text.
    press("Form3", "Tab")
    press("Form3", "Home")
    message = window("Kelvaran")
    texts = [message.name] + [c.name for c in descendants(message)]
    check(message.getRole() == pyatspi.ROLE_ALERT, f"message role {message.getRoleName()}")
    check("No matching records found" in texts, f"message reads {texts}")
    press("Kelvaran", "Return")
    window("Form3")
    press("Form3", "alt+e")
    window("FnrMain")


def check_western_easter():
    start = len(events)
    press("FnrMain", "alt+w")
    western = window("Form4")
    report.append(("Form4 focus", focus_pairs("Form4", [
        ("Exit", BUTTON), ("Date of Western Easter", LIST), ("Year", BAR),
        ("This Year", BUTTON)])))
    year = taken_for_today(int(named(western, BAR, "Year").queryValue().currentValue), "tm_year")
    date = f"31 March {year}"
    dates = named(western, LIST, "Date of Western Easter")
    check([dates.getChildAtIndex(i).name for i in range(dates.childCount)] == [date],
          "Western Easter list")
    check(wait_for("announcement", lambda: announcements_since(start)) == [date],
          f"Form4 announced {announcements_since(start)}")
    press("Form4", "alt+e")
    window("FnrMain")


def check_date_screen():
    start = len(events)
    press("FnrMain", "alt+d")
    dates = window("Form2")
    report.append(("Form2 focus", focus_pairs("Form2", [
        ("Exit", BUTTON), ("Saints and feasts of the day", LIST), ("Search", BUTTON),
        ("Day", BAR), ("Month", BAR), ("Today", BUTTON)])))
    for name in ("Day", "Month"):
        bar = named(dates, BAR, name)
        check(labelled_by(bar) == [name], f"{name} bar labelled by {labelled_by(bar)}")
    day = taken_for_today(int(named(dates, BAR, "Day").queryValue().currentValue), "tm_mday")
    month = taken_for_today(int(named(dates, BAR, "Month").queryValue().currentValue), "tm_mon")
    # The fixture keeps one saint on every day.
    saint = "Basil the Great" if (day, month) == (1, 1) else "Saint of the day"
    spoken = [f"{day} {months[month - 1]}: {saint}"]
    saints = named(dates, LIST, "Saints and feasts of the day")
    rows = [saints.getChildAtIndex(i).name for i in range(saints.childCount)]
    check(rows == spoken, f"date screen list reads {rows}")
    said = wait_for("announcement", lambda: announcements_since(start))
    check(said[-1:] == [f"{len(spoken)} found. {spoken[0]}"], f"Form2 announced {said}")
    press("Form2", "alt+e")
    window("FnrMain")


def check_name_search():
    press("FnrMain", "alt+n")
    search = window("Form1")
    report.append(("Form1 focus", focus_pairs("Form1", [
        ("Name to search", TEXT), ("Search", BUTTON), ("Feast days found", LIST),
        ("Exit", BUTTON)])))
    box = named(search, TEXT, "Name to search")
    check(labelled_by(box) == ["Name to search"], f"name box labelled by {labelled_by(box)}")
    start = len(events)
    press("Form1", "B")
    check(wait_for("announcement", lambda: announcements_since(start)) == ["1 found"],
          f"Form1 announced {announcements_since(start)}")
    # Into the list: its current row is said, not only "list".
    start = len(events)
    press("Form1", "Tab", "Tab")
    focused = wait_for("the row to take the focus",
                       lambda: [name for kind, role, name, on in events[start:]
                                if kind == "object:state-changed:focused" and on
                                and role == pyatspi.ROLE_LIST_ITEM])
    check(focused[-1] == "1 January: Basil the Great", f"focus on {focused}")
    press("Form1", "alt+e")
    window("FnrMain")


def main():
    os.makedirs(SHOTS, exist_ok=True)
    check_main()
    check_pascha()
    check_western_easter()
    check_date_screen()
    check_name_search()
    press("FnrMain", "alt+q")
    code = program.wait(timeout=WAIT_SECONDS)
    check(code == 0, f"Quit ended the program with {code}")
    program_log.flush()
    with open(os.path.join(work, "program.log")) as log:
        faults = [line for line in log if "Sanitizer" in line or "runtime error" in line]
    check(not [line for line in faults if "Suppressions used" not in line],
          f"the sanitizers reported {faults}")
    for what, result in report:
        print(what, result if isinstance(result, str) else "")
        if not isinstance(result, str):
            for control, figures in result:
                print(f"  {control}: " + ", ".join(
                    f"{k} {v:.2f}" if isinstance(v, float) else f"{k} {v}"
                    for k, v in figures.items()))


try:
    main()
    print("PASS: accessibility")
except Failure as failure:
    print(f"FAIL: {failure}", file=sys.stderr)
    program_log.flush()
    with open(os.path.join(work, "program.log")) as log:
        sys.stderr.write(log.read()[-4000:])
    sys.exit(1)
finally:
    if program.poll() is None:
        program.kill()
    bus_launcher.terminate()
    shutil.rmtree(work, ignore_errors=True)
