"""What the soldiers say: for each voice list of the battle's audio manager, the lines of its
variants, and the shouts of a soldier knifing the player (the battle manager's "cdSay_" lists).
Side 0 ("us_" lists) speaks English, side 1 ("jp_" lists) Russian. Lists that some behaviour
plays get three variants, the others two.
"""

# Speakers: an espeak-ng voice with a variant, its pitch (0..99) and its speed (words a minute).
US_SPEAKERS = [("en-us+m3", 42, 215), ("en-us+m1", 30, 205), ("en-us+m7", 50, 225)]
RU_SPEAKERS = [("ru+m2", 38, 205), ("ru+m4", 30, 200), ("ru+m6", 48, 215)]

US_LINES = {
    "us_find_jet": ["Aircraft!", "Plane! Get down!"],
    "us_find_Tank": ["Tank!", "Enemy tank!"],
    "us_friendlyfire": ["Hold your fire!", "Cease fire!", "Watch your fire!"],
    "us_say_sorry": ["Sorry!", "My bad!", "Sorry, buddy!"],
    "us_say_thx": ["Thanks!", "Thanks, pal."],
    "us_say_medic": ["Medic!", "I'm hit! Medic!", "Medic, here!"],
    "us_say_ammo": ["I need ammo!", "Ammo! Ammo!"],
    "us_say_move": ["Move! Move!", "Go, go, go!", "Move up!"],
}

RU_LINES = {
    "jp_find_jet": ["Самолёт!", "Воздух!"],
    "jp_find_Tank": ["Танк!", "Танк впереди!"],
    "jp_friendlyfire": ["Не стреляй, свои!", "Свои! Свои!", "Куда стреляешь?"],
    "jp_say_sorry": ["Прости!", "Извини, брат!", "Виноват!"],
    "jp_say_thx": ["Спасибо!", "Спасибо, брат!"],
    "jp_say_medic": ["Санитар!", "Я ранен! Санитар!", "Санитара сюда!"],
    "jp_say_ammo": ["Патроны!", "Нужны патроны!"],
    "jp_say_move": ["Вперёд!", "За мной, вперёд!", "Быстрее!"],
}

# Shouts of a soldier knifing the player, one list per side. Made after the voice lines, so that
# adding them left the noise seeds of the voice lines as they were.
US_SHOUTS = {"cdSay_us": ["Take that!", "Die!", "Got you!"]}
RU_SHOUTS = {"cdSay_jp": ["Получай!", "Ура!", "Умри!"]}


def voice_lines():
    """(list name, variant number from 1, text, speaker) for every voice clip."""
    for lines, speakers in ((RU_LINES, RU_SPEAKERS), (US_LINES, US_SPEAKERS), (RU_SHOUTS, RU_SPEAKERS),
                            (US_SHOUTS, US_SPEAKERS)):
        for name, texts in lines.items():
            for i, text in enumerate(texts):
                yield name, i + 1, text, speakers[i % len(speakers)]
