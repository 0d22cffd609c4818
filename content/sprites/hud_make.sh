#!/bin/sh
# Draws the battle HUD's pictures (content/sprites/hud_*.png) with ImageMagick. Shapes are white
# on transparent so that each widget tints them with its own colour. Run from any folder:
#   sh content/sprites/hud_make.sh
set -e
cd "$(dirname "$0")"
STAMPLESS="-define png:exclude-chunk=date,time" # the same drawing gives the same file

weapon() { # name, draw commands: a 256 x 80 silhouette, muzzle to the right
    convert -size 256x80 xc:none -fill white -stroke none "$@" $STAMPLESS "PNG32:hud_wp_$NAME.png"
}

NAME=m1903 weapon -draw "polygon 6,30 22,26 70,32 180,30 190,28 250,28 250,33 190,35 178,39 112,40 100,50 88,52 80,42 40,46 8,52" \
    -draw "rectangle 104,24 110,30" -draw "polygon 120,40 128,40 130,50 122,50"
NAME=mauser weapon -draw "polygon 6,32 24,27 72,34 176,32 186,30 244,30 244,35 186,37 172,40 110,41 98,52 86,54 78,44 40,47 8,54" \
    -draw "rectangle 100,25 106,31" -draw "circle 108,33 111,33" -draw "polygon 118,41 126,41 128,51 120,51"
NAME=mosin1891 weapon -draw "polygon 2,32 18,27 62,34 196,32 204,30 254,30 254,34 204,36 192,39 104,41 92,51 82,53 74,44 34,47 4,54" \
    -draw "rectangle 96,26 102,32" -draw "line 99,32 92,40" -draw "polygon 112,41 120,41 122,50 114,50"
NAME=type38 weapon -draw "polygon 4,31 20,26 66,33 190,31 200,29 252,29 252,34 200,36 186,39 108,41 96,51 86,53 78,43 38,47 6,53" \
    -draw "rectangle 100,25 106,31" -draw "rectangle 124,26 150,30" -draw "polygon 116,41 124,41 126,50 118,50"
NAME=m1903_sniper weapon -draw "polygon 6,36 22,32 70,38 180,36 190,34 250,34 250,39 190,41 178,45 112,46 100,56 88,58 80,48 40,52 8,58" \
    -draw "roundrectangle 96,16 176,26 4,4" -draw "rectangle 92,18 98,24" -draw "rectangle 174,17 182,25" \
    -draw "rectangle 112,26 118,34" -draw "rectangle 150,26 156,34" -draw "polygon 120,46 128,46 130,56 122,56"
NAME=thompson weapon -draw "polygon 10,30 28,26 70,32 150,30 158,27 214,27 214,32 230,32 230,36 158,38 146,42 120,42 112,54 100,56 96,42 46,46 12,52" \
    -draw "circle 128,52 128,66" -draw "polygon 170,38 182,38 186,52 174,52" -draw "rectangle 200,24 204,27"
NAME=m1911 weapon -draw "polygon 60,22 200,22 204,26 204,36 112,38 104,40 96,70 66,70 74,40 60,36" \
    -draw "polygon 112,38 136,38 136,50 118,50" -draw "rectangle 196,18 200,22"
NAME=bazooka weapon -draw "roundrectangle 8,30 248,42 5,5" -draw "rectangle 4,27 24,45" -draw "rectangle 236,28 252,44" \
    -draw "polygon 110,42 124,42 126,60 112,60" -draw "polygon 150,42 162,42 162,56 150,56" -draw "rectangle 118,22 130,30"
NAME=panzerfaust weapon -draw "roundrectangle 8,34 170,42 3,3" -draw "ellipse 200,38 48,14 0,360" -draw "polygon 150,30 170,34 170,42 150,46" \
    -draw "rectangle 72,24 78,34" -draw "polygon 92,42 102,42 104,56 94,56"

# Throwables: the same 256 x 80 frame, named as the throwable templates are, so the grenade
# button finds its picture by the chosen template's name.
throwable() {
    convert -size 256x80 xc:none -fill white -stroke none "$@" $STAMPLESS "PNG32:$NAME.png"
}
NAME=F-1 throwable -draw "ellipse 128,44 30,26 0,360" -draw "rectangle 118,12 138,20" -draw "polygon 138,14 170,20 166,26 136,20" \
    -fill none -stroke white -strokewidth 3 -draw "arc 100,4 120,24 90,330" -stroke black -strokewidth 2 \
    -draw "line 98,44 158,44" -draw "line 128,20 128,68" -draw "line 104,30 152,30" -draw "line 104,58 152,58"
NAME=M24 throwable -draw "roundrectangle 20,36 180,46 3,3" -draw "roundrectangle 176,24 236,58 6,6" -draw "rectangle 14,34 22,48"

icon() { # name, size, draw commands
    n=$1; s=$2; shift 2
    convert -size "${s}x${s}" xc:none -fill white -stroke none "$@" $STAMPLESS "PNG32:hud_$n.png"
}

# Kill-feed extra icons.
icon kill_headshot 64 -fill none -stroke white -strokewidth 5 -draw "circle 32,32 32,10" -draw "line 32,2 32,18" \
    -draw "line 32,46 32,62" -draw "line 2,32 18,32" -draw "line 46,32 62,32" -stroke none -fill white -draw "circle 32,32 32,27"
icon kill_knife 64 -draw "polygon 4,52 40,18 56,8 48,26 14,60" -draw "polygon 10,46 20,56 14,62 4,52"
icon kill_bomb 64 -draw "ellipse 28,36 14,24 0,360" -draw "polygon 20,8 36,8 40,2 16,2" -draw "rectangle 24,8 32,14"
icon kill_aircraft_gun 64 -draw "polygon 32,4 38,22 62,28 62,34 38,36 36,52 46,58 46,62 18,62 18,58 28,52 26,36 2,34 2,28 26,22"
icon kill_tank_gun 64 -draw "roundrectangle 4,38 60,56 8,8" -draw "roundrectangle 16,26 44,40 4,4" -draw "rectangle 40,30 62,34"
icon kill_default 64 -draw "polygon 4,40 32,8 60,40 48,40 48,60 16,60 16,40" -fill none

# Health-bar icons.
icon icon_soldier 64 -draw "circle 32,14 32,5" -draw "roundrectangle 18,24 46,46 6,6" -draw "rectangle 20,44 29,62" -draw "rectangle 35,44 44,62"
icon icon_tank 64 -draw "roundrectangle 2,36 62,54 9,9" -draw "roundrectangle 14,24 44,38 5,5" -draw "rectangle 40,28 62,32"
icon icon_plane 64 -draw "polygon 32,2 37,22 62,30 62,36 37,34 35,52 46,58 46,62 18,62 18,58 29,52 27,34 2,36 2,30 27,22"

# Buttons and controls.
icon circle 128 -draw "circle 64,64 64,2"
icon ring 128 -fill none -stroke white -strokewidth 6 -draw "circle 64,64 64,5"
icon btn_fire 96 -fill none -stroke white -strokewidth 5 -draw "circle 48,48 48,18" -draw "line 48,6 48,30" \
    -draw "line 48,66 48,90" -draw "line 6,48 30,48" -draw "line 66,48 90,48"
icon btn_aim 96 -fill none -stroke white -strokewidth 4 -draw "circle 48,48 48,14" -draw "circle 48,48 48,40" -stroke none -fill white -draw "circle 48,48 48,44"
icon btn_jump 96 -draw "polygon 48,12 82,50 62,50 62,84 34,84 34,50 14,50"
icon btn_crouch 96 -draw "polygon 14,40 48,74 82,40 62,40 62,12 34,12 34,40"
icon btn_reload 96 -fill none -stroke white -strokewidth 7 -draw "arc 16,16 80,80 200,520" -stroke none -fill white -draw "polygon 14,30 34,46 6,52"
icon btn_grenade 96 -draw "ellipse 48,58 24,30 0,360" -draw "rectangle 38,18 58,30" -fill none -stroke white -strokewidth 4 -draw "arc 50,10 76,36 180,360"
icon btn_knife 96 -draw "polygon 6,78 60,27 86,10 72,40 21,90" -draw "polygon 15,69 30,84 21,93 6,78"
icon btn_run 96 -draw "polygon 48,10 84,46 68,46 48,26 28,46 12,46" -draw "polygon 48,44 84,80 68,80 48,60 28,80 12,80"
icon btn_lean_left 96 -draw "polygon 44,88 58,88 42,36 28,40" -draw "circle 32,24 32,13" -draw "polygon 4,58 22,44 22,72"
convert hud_btn_lean_left.png -flop $STAMPLESS "PNG32:hud_btn_lean_right.png"
icon btn_pause 64 -draw "roundrectangle 14,10 26,54 3,3" -draw "roundrectangle 38,10 50,54 3,3"
icon btn_self_destroy 64 -draw "circle 32,26 32,6" -draw "roundrectangle 18,36 46,52 4,4" -fill black -draw "circle 24,26 24,20" \
    -draw "circle 40,26 40,20" -draw "polygon 32,32 28,38 36,38" -fill white -draw "rectangle 24,52 27,60" -draw "rectangle 30,52 34,60" -draw "rectangle 37,52 40,60"
icon btn_get_in 64 -draw "polygon 6,28 34,28 34,16 58,32 34,48 34,36 6,36"
icon btn_get_out 64 -draw "polygon 58,28 30,28 30,16 6,32 30,48 30,36 58,36"
icon crosshair 64 -draw "rectangle 30,4 33,22" -draw "rectangle 30,42 33,60" -draw "rectangle 4,30 22,33" -draw "rectangle 42,30 60,33" -draw "circle 32,32 32,30"
icon hit_marker 64 -fill none -stroke white -strokewidth 5 -draw "line 6,6 22,22" -draw "line 58,6 42,22" -draw "line 6,58 22,42" -draw "line 58,58 42,42"
icon spawn_marker 64 -draw "polygon 14,4 18,4 18,60 14,60" -draw "polygon 18,6 56,16 18,28"

# A red vignette, clear in the middle, for the damage and tank-hit flashes.
convert -size 256x144 radial-gradient:none-'#ff0000' -channel A -evaluate multiply 0.9 +channel $STAMPLESS "PNG32:hud_vignette.png"

# The map screen's picture: the battlefield's ground texture seen from above with north (+Z) up,
# darkened a little, with a faint grid every 250 m.
convert ../textures/farmland_ground.png -flip -resize 768x768 -modulate 82,85 \
    -fill none -stroke '#00000040' -strokewidth 1 \
    -draw "line 96,0 96,768" -draw "line 192,0 192,768" -draw "line 288,0 288,768" -draw "line 384,0 384,768" \
    -draw "line 480,0 480,768" -draw "line 576,0 576,768" -draw "line 672,0 672,768" \
    -draw "line 0,96 768,96" -draw "line 0,192 768,192" -draw "line 0,288 768,288" -draw "line 0,384 768,384" \
    -draw "line 0,480 768,480" -draw "line 0,576 768,576" -draw "line 0,672 768,672" $STAMPLESS "PNG32:hud_map_farmland.png"
