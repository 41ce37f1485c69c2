# Sourced by installer_e2e.sh: drives the installed program under Wine in an X server of its own,
# as a person would, with keys through xdotool and windows found by their titles. The caller sets
# prefix, work, shots, fixture_maker and target (the installation's Unix folder), and has started
# the X server.

wine_user=$(id -un)
program_windows="C:\\users\\$wine_user\\AppData\\Local\\Programs\\Kelvaran\\bin\\kelvaran.exe"
calendars_windows="C:\\users\\$wine_user\\AppData\\Local\\Programs\\Kelvaran\\share\\kelvaran"
shortcut_windows="C:\\users\\$wine_user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Kelvaran.lnk"
user_configuration=$drive/users/$wine_user/AppData/Roaming/Kelvaran.CFG
earlier_configuration=$drive/Kelvaran.CFG
locate_title="Locate the Kelvaran Database (KelvaranCalender.mdb)"
# Where Qt's file dialog keeps its settings on Windows, for every Qt program.
dialog_settings_key='HKCU\Software\QtProject\OrganizationDefaults\FileDialog'
# On a loaded machine Wine takes its time to start a program: every wait polls for this long.
patience_seconds=120

# The installed program as a user starts it: with nothing of the build on the DLL path.
wine_environment=(WINEPREFIX="$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all)
installed_wine() { env "${wine_environment[@]}" /usr/lib/wine/wine64 "$@"; }

program_pid=
# As the Start-menu entry starts it, in the calendars' folder; `start /wait` hands on its exit
# code. Extra variables (the locale) come as arguments: start_program VAR=VALUE...
start_program() {
    env "$@" "${wine_environment[@]}" /usr/lib/wine/wine64 start /wait /d "$calendars_windows" \
        "$program_windows" >"$work/program.log" 2>&1 &
    program_pid=$!
}

# The Start-menu entry itself; Wine's `start` hands a shortcut on and returns at once.
start_from_start_menu() {
    installed_wine start "$shortcut_windows" >"$work/program.log" 2>&1
    program_pid=
}

poll() {
    local deadline=$((SECONDS + patience_seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        if [ -n "$program_pid" ] && ! kill -0 "$program_pid" 2>/dev/null; then
            return 1
        fi
        sleep 0.2
    done
}

title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][().*\\]/\\&/g')"; }

first_window_titled() {
    xdotool search --onlyvisible --name "$(title_pattern "$1")" 2>/dev/null | head -n1
}

# Waits until a window with exactly this title is visible and prints its id.
window_with_title() {
    local id=
    window_seen() { id=$(first_window_titled "$1") && [ -n "$id" ]; }
    poll window_seen "$1" || fail "no window \"$1\" appeared (visible: $(visible_titles | tr '\n' '|'))"
    echo "$id"
}

visible_titles() {
    local id
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null
    done | sort
}

expect_only_visible() {
    local titles
    titles=$(visible_titles)
    [ "$titles" = "$1" ] || fail "visible windows: [$(tr '\n' '|' <<<"$titles")], expected [$1]"
}

press() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id"
    xdotool key --clearmodifiers --delay 50 "$@"
}

screenshot() { import -window "$1" "$shots/$2.png"; }

# What a region of a window shows (WIDTHxHEIGHT+X+Y), as a digest of its pixels, and how many
# colours it has.
region_digest() { import -window "$1" -crop "$2" +repage rgb:- | md5sum | cut -d' ' -f1; }
region_colours() { import -window "$1" -crop "$2" +repage png:- | identify -format %k -; }

# Waits until a region holds still, the window drawn, showing something other than BEFORE (if
# given); prints its digest.
settled_region() {
    local id=$1 region=$2 before=${3:-} now= previous=
    settled() {
        now=$(region_digest "$id" "$region")
        if [ "$now" != "$before" ] && [ "$now" = "$previous" ]; then
            return 0
        fi
        previous=$now
        sleep 0.3
        return 1
    }
    poll settled || fail "the region $region of $(xdotool getwindowname "$id") did not settle or change"
    echo "$now"
}

# Waits until a list region shows a line; an empty list is one colour, a line adds the text's.
wait_for_a_line() {
    has_a_line() { [ "$(region_colours "$1" "$2")" -gt 1 ]; }
    poll has_a_line "$1" "$2" || fail "$3 shows no line"
}

# Waits for the program to end and leaves its exit code in $rc.
wait_for_program_end() {
    ended() { ! kill -0 "$program_pid" 2>/dev/null; }
    poll ended || true
    ended || fail "the program did not end"
    rc=0
    wait "$program_pid" || rc=$?
    program_pid=
}

# A program started from the Start menu is not this shell's child: it has ended when its last
# window has gone and the prefix's programs have all stopped.
wait_for_start_menu_program_end() {
    no_window() { [ -z "$(first_window_titled "$1")" ]; }
    poll no_window FnrMain || fail "the main screen did not close"
    timeout "$patience_seconds" env WINEPREFIX="$prefix" /usr/lib/wine/wineserver -w ||
        fail "the program did not end"
}

# The regions inside the borders of the lists, at 96 dpi: the Pascha screen's one line and the
# name lookup's list.
pascha_list=225x16+62+89
name_list=645x160+23+98

# The screens one after the other, as far as the lookups of Pascha and of a name.
use_the_screens() {
    local main=$1 screen year before steps key
    press "$main" alt+p
    screen=$(window_with_title Form3)
    expect_only_visible Form3
    # The screen opens on this year; the year bar (next in the focus order) steps to 2025, then
    # to 2026, and each year's date is a line of its own.
    year=$(date +%Y)
    wait_for_a_line "$screen" "$pascha_list" "Pascha $year"
    before=$(settled_region "$screen" "$pascha_list")
    screenshot "$screen" wine-Form3
    steps=$((year - 2025))
    key=Up
    if [ "$steps" -lt 0 ]; then
        key=Down
        steps=$((-steps))
    fi
    press "$screen" Tab
    if [ "$steps" -gt 0 ]; then
        xdotool key --delay 100 --repeat "$steps" "$key"
        before=$(settled_region "$screen" "$pascha_list" "$before")
    fi
    wait_for_a_line "$screen" "$pascha_list" "Pascha 2025"
    xdotool key Down
    settled_region "$screen" "$pascha_list" "$before" >/dev/null
    wait_for_a_line "$screen" "$pascha_list" "Pascha 2026"
    expect_only_visible Form3
    screenshot "$screen" wine-Form3-2026
    press "$screen" alt+e
    window_with_title FnrMain >/dev/null

    press "$main" alt+n
    screen=$(window_with_title Form1)
    expect_only_visible Form1
    before=$(settled_region "$screen" "$name_list")
    [ "$(region_colours "$screen" "$name_list")" -eq 1 ] || fail "the name lookup opened with lines"
    xdotool windowfocus --sync "$screen"
    xdotool type --delay 100 Nicholas
    settled_region "$screen" "$name_list" "$before" >/dev/null
    wait_for_a_line "$screen" "$name_list" "The lookup of Nicholas"
    expect_only_visible Form1
    screenshot "$screen" wine-Form1-Nicholas
    press "$screen" alt+e
    window_with_title FnrMain >/dev/null
}

quit_program() {
    press "$1" alt+q
    wait_for_program_end
    [ "$rc" = 0 ] || fail "Quit ended the program with $rc"
}

# The first start: no configuration, so the locate dialog, in the calendars' folder; the calendar
# chosen there by its name is remembered in the user's own file, one quoted line.
first_start() {
    local dialog main
    start_program
    dialog=$(window_with_title "$locate_title")
    expect_only_visible "$locate_title"
    screenshot "$dialog" wine-locate-dialog
    xdotool windowfocus --sync "$dialog"
    xdotool type --delay 50 KelvaranCalender-OldCalendar.mdb
    xdotool key Return
    main=$(window_with_title FnrMain)
    printf '"%s\\KelvaranCalender-OldCalendar.mdb"\r\n' "$calendars_windows" |
        cmp -s - "$user_configuration" ||
        fail "the configuration file holds: $(od -c "$user_configuration" 2>&1 | head -n 8)"
    if installed_wine reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
        fail "the locate dialog left settings in the registry"
    fi
    expect_only_visible FnrMain
    screenshot "$main" wine-FrmMain
    # 10410 x 4515 twips at 96 dpi; with no window manager the X window is the client area.
    main_size=$(size_of "$main")
    [ "$main_size" = 694x301 ] || fail "the main screen is $main_size at 96 dpi"
    use_the_screens "$main"
    quit_program "$main"
}

size_of() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }

# At 192 dpi, as Windows' display settings give it, every screen is twice the size it has at 96.
start_at_192_dpi() {
    local main size
    installed_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null
    start_program
    main=$(window_with_title FnrMain)
    size=$(size_of "$main")
    [ "$size" = "$((2 * ${main_size%x*}))x$((2 * ${main_size#*x}))" ] ||
        fail "the main screen is $size at 192 dpi and $main_size at 96"
    screenshot "$main" wine-FrmMain-192dpi
    quit_program "$main"
    installed_wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null
}

# The second start, from the Start menu, asks nothing and leaves the configuration as it was.
second_start() {
    local main remembered
    remembered=$(od -c "$user_configuration")
    start_from_start_menu
    main=$(window_with_title FnrMain)
    expect_only_visible FnrMain
    press "$main" alt+q
    wait_for_start_menu_program_end
    [ "$(od -c "$user_configuration")" = "$remembered" ] || fail "the second start changed the configuration"
}

# A locale of the test's own whose Windows code page is 1251: Wine takes the ANSI code page from
# the Unix locale (not from the registry), and reads Unix file names in the locale's character
# set, so it must be a real UTF-8 locale, which localedef makes without changing the machine's.
russian_locale() {
    mkdir -p "$work/locales"
    localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1 ||
        [ -d "$work/locales/ru_RU.UTF-8" ] || fail "localedef could not make ru_RU.UTF-8"
}

# The earlier program's file in the root of drive C:, written in code page 1251 and naming a
# calendar in a folder with a Cyrillic name, is found and read right, and this program writes no
# file of its own for it.
earlier_configuration_start() {
    local main screen kept
    kept=$work/user-configuration
    mv "$user_configuration" "$kept"
    mkdir -p "$drive/Календари"
    cp "$target/share/kelvaran/KelvaranCalender-Russian.mdb" "$drive/Календари/Календарь.mdb"
    printf '"C:\\Календари\\Календарь.mdb"\r\n' | iconv -f UTF-8 -t CP1251 >"$earlier_configuration"
    russian_locale
    start_program LOCPATH="$work/locales" LC_ALL=ru_RU.UTF-8
    main=$(window_with_title FnrMain)
    expect_only_visible FnrMain
    press "$main" alt+p
    screen=$(window_with_title Form3)
    expect_only_visible Form3
    wait_for_a_line "$screen" "$pascha_list" "Pascha in the Russian calendar"
    screenshot "$screen" wine-Form3-from-a-cp1251-configuration
    press "$screen" alt+e
    main=$(window_with_title FnrMain)
    quit_program "$main"
    [ ! -e "$user_configuration" ] || fail "the program wrote its own file beside the earlier one"
    # The test's own files go; the user's configuration comes back for the uninstall.
    rm -r "$drive/Календари" "$earlier_configuration"
    mv "$kept" "$user_configuration"
}

# A Jet calendar, as the earlier program's were, is read through the Jet reader installed with
# the program.
jet_calendar_start() {
    local main screen kept
    kept=$work/user-configuration
    cp "$user_configuration" "$kept"
    mkdir -p "$drive/Jet"
    "$here/wine.sh" run "$prefix" "$fixture_maker" --jet 'C:\Jet\calendar.mdb' >/dev/null 2>&1 ||
        fail "the fixture maker could not write a Jet calendar"
    printf '"C:\\Jet\\calendar.mdb"\r\n' >"$user_configuration"
    start_program
    main=$(window_with_title FnrMain)
    press "$main" alt+p
    screen=$(window_with_title Form3)
    wait_for_a_line "$screen" "$pascha_list" "Pascha in the Jet calendar"
    expect_only_visible Form3
    screenshot "$screen" wine-Form3-on-a-Jet-file
    press "$screen" alt+e
    main=$(window_with_title FnrMain)
    quit_program "$main"
    rm -r "$drive/Jet"
    mv "$kept" "$user_configuration"
}

# Started from the Start menu with no configuration and the locate dialog cancelled, the program
# uses the default calendar in the folder the entry starts it in, the calendars' own; the dialog
# leaves the settings another Qt program keeps for it in the registry as they were.
cancelled_start() {
    local dialog main screen kept other_settings
    kept=$work/user-configuration
    mv "$user_configuration" "$kept"
    installed_wine reg add "$dialog_settings_key" /v lastVisited /t REG_SZ \
        /d 'file:///C:/users/Public' /f >/dev/null
    other_settings=$(installed_wine reg query "$dialog_settings_key")
    start_from_start_menu
    dialog=$(window_with_title "$locate_title")
    press "$dialog" Escape
    main=$(window_with_title FnrMain)
    printf '""\r\n' | cmp -s - "$user_configuration" || fail "a cancelled dialog left no empty location"
    [ "$(installed_wine reg query "$dialog_settings_key")" = "$other_settings" ] ||
        fail "the locate dialog changed another program's settings"
    press "$main" alt+p
    screen=$(window_with_title Form3)
    wait_for_a_line "$screen" "$pascha_list" "Pascha in the default calendar"
    expect_only_visible Form3
    press "$screen" alt+e
    main=$(window_with_title FnrMain)
    press "$main" alt+q
    wait_for_start_menu_program_end
    installed_wine reg delete 'HKCU\Software\QtProject' /f >/dev/null
    mv "$kept" "$user_configuration"
}

run_the_program() {
    first_start
    second_start
    cancelled_start
    start_at_192_dpi
    jet_calendar_start
    earlier_configuration_start
}
