import QtQuick
import Mirelto

// One icon of the bundled icon font, by name. Icons only decorate: the control that holds one
// carries its own accessible name, so screen readers skip the icon itself.
// The table below is the whole set the interface draws; the font pipeline subsets the icon
// font to exactly these code points and stops when one does not match the font's own list.
Text {
    id: icon
    property string name: ""
    property real size: 20

    readonly property var glyphs: ({
        "arrow_back": 0xe5c4,
        "arrow_forward": 0xe5c8,
        "article": 0xef42,
        "auto_awesome": 0xe65f,
        "backup": 0xe864,
        "brightness_auto": 0xe1ab,
        "celebration": 0xea65,
        "check": 0xe5ca,
        "check_circle": 0xe86c,
        "chevron_left": 0xe5cb,
        "chevron_right": 0xe5cc,
        "close": 0xe5cd,
        "dark_mode": 0xe51c,
        "delete_forever": 0xe92b,
        "download": 0xf090,
        "edit": 0xe3c9,
        "error_outline": 0xe001,
        "event": 0xe878,
        "extension": 0xe87b,
        "flag": 0xe153,
        "format_list_numbered": 0xe242,
        "grid_view": 0xe9b0,
        "highlight_off": 0xe888,
        "home": 0xe88a,
        "info": 0xe88e,
        "install_mobile": 0xeb72,
        "light_mode": 0xe518,
        "local_fire_department": 0xef55,
        "menu_book": 0xea19,
        "military_tech": 0xea3f,
        "open_in_new": 0xe89e,
        "play_arrow": 0xe037,
        "privacy_tip": 0xf0dc,
        "refresh": 0xe5d5,
        "replay": 0xe042,
        "search": 0xe8b6,
        "settings": 0xe8b8,
        "speed": 0xe9e4,
        "sports_esports": 0xea28,
        "star": 0xe838,
        "table_chart": 0xe265,
        "timelapse": 0xe422,
        "timer": 0xe425,
        "today": 0xe8df,
        "touch_app": 0xe913,
        "translate": 0xe8e2,
        "upload": 0xf09b,
        "visibility": 0xe8f4
    })
    // Whether the name is one of the table's (an unknown name draws nothing).
    readonly property bool known: glyphs[name] !== undefined

    text: known ? String.fromCodePoint(glyphs[name]) : ""
    textFormat: Text.PlainText
    font.family: "MireltoIcons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    color: MireltoTheme.onSurface
    Accessible.ignored: true
}
