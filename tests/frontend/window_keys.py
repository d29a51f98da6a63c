#!/usr/bin/env python3
"""The game's real window under an X server with a window manager, played with keys alone.

xdotool types the keys into the window; the game's UI trace (WAKEBLADE_UI_TRACE) says what
each key reached. Three runs: from the intro through the menu into the first level (Esc asks
before quitting and the game keeps running, Tab and Enter reach Play, Esc pauses and
resumes); the first level with the hero beside the wise man (his five pages turn with
Enter); and beside the merchant with coins to spend (a purchase with keys alone).

usage: window_keys.py WAKEBLADE DATA_DIR WORK_DIR
"""
import json
import os
import queue
import shutil
import subprocess
import sys
import threading
import time

SKIP = 77


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


class Game:
    """One run of the game in its window, its console read line by line."""

    def __init__(self, game, work, name, assets=None, scene=None):
        self.log = open(os.path.join(work, name + ".log"), "w")
        args = [game, "--data-dir", os.path.join(work, name + "-saves"), "--no-ads"]
        if assets:
            args += ["--assets", assets]
        if scene:
            args += ["--scene", scene]
        env = dict(os.environ, WAKEBLADE_UI_TRACE="1")
        env.pop("SDL_VIDEODRIVER", None)  # the real X server, not the offscreen driver
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        env=env, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.window = self._find_window()

    def _read(self):
        for line in self.process.stdout:
            self.log.write(line)
            self.log.flush()
            self.lines.put(line.rstrip("\n"))

    def _find_window(self):
        deadline = time.time() + 60
        while time.time() < deadline:
            found = subprocess.run(["xdotool", "search", "--name", "Wakeblade"],
                                   capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                window = found.stdout.split()[0]
                subprocess.run(["xdotool", "windowactivate", "--sync", window])
                subprocess.run(["xdotool", "windowfocus", "--sync", window])
                return window
            if self.process.poll() is not None:
                fail("the game ended before its window showed (see its log)")
            time.sleep(0.2)
        fail("the game's window never showed")

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window, "--delay", "60", name],
                       check=True)

    def wait_for(self, text, seconds=90):
        """The first console line holding `text` within `seconds`; fails without one."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                line = self.lines.get(timeout=0.2)
            except queue.Empty:
                if self.process.poll() is not None:
                    fail("the game ended while waiting for '%s'" % text)
                continue
            if text in line:
                return line
        fail("no '%s' within %d s" % (text, seconds))

    def press_until(self, key, text, tries=60):
        """Presses `key` until a console line holds `text`. After each press it waits for an
        answer: that line, or any focus move when the key is Tab, so a slow frame never
        makes it press twice."""
        for _ in range(tries):
            self.key(key)
            deadline = time.time() + 3.0
            while time.time() < deadline:
                try:
                    line = self.lines.get(timeout=0.1)
                except queue.Empty:
                    continue
                if text in line:
                    return line
                if key == "Tab" and "ui: focus" in line:
                    break
        fail("%s never reached '%s'" % (key, text))

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def level_beside(data, work, name, marker, offset, coins=None):
    """A copy of the game's data whose first level starts the hero beside `marker`."""
    assets = os.path.join(work, name + "-data")
    shutil.copytree(data, assets)
    path = os.path.join(assets, "scenes", "MapStart.json")
    scene = json.load(open(path))
    for entry in scene["objects"]:
        if entry.get("template") == "Hero":
            entry["at"] = marker
            entry["offset"] = offset
        if entry.get("template") == "GameHud" and coins is not None:
            entry["children"].append({"name": "Camera", "children": [
                {"name": "Anchor-TopRight", "children": [{"name": "Panel", "children": [
                    {"name": "Coins", "components": {"CoinsNum": {"coins": coins}}}]}]}]})
    json.dump(scene, open(path, "w"))
    return assets


def menu_and_pause(game_path, work):
    game = Game(game_path, work, "menu")
    try:
        game.wait_for("ui: scene Intro")
        game.key("x")  # any key skips the intro
        game.wait_for("ui: scene Menu", 60)
        game.press_until("Escape", "ui: click UI Root/Anchor-Left/QuitGame")
        time.sleep(1.0)
        if game.process.poll() is not None:
            fail("Esc in the menu ended the game")
        game.key("Escape")
        game.wait_for("ui: click UI Root/QuitDialog/Nobutton")
        game.press_until("Tab", "ui: focus UI Root/Anchor-Left/StartButton")
        game.key("Return")
        game.wait_for("ui: click UI Root/Anchor-Left/StartButton")
        game.wait_for("ui: scene MapStart", 180)
        # The cover holds every key for the level's first moments.
        game.press_until("Escape", "ui: click UI Root/PauseMenu/Anchor-TopRight/PauseButton")
        game.key("Escape")
        game.wait_for("ui: click UI Root/PauseMenu/PausePanel/ContinueButton")
    finally:
        game.close()


def wise_man(game_path, data, work):
    assets = level_beside(data, work, "wiseman", "WiseMan", [0, 0, -1])
    game = Game(game_path, work, "wiseman", assets, "MapStart")
    try:
        game.wait_for("ui: scene MapStart")
        game.press_until("Return", "ui: click UI Root/WiseManDialog/Page1/BackButton1")
        for page in range(2, 6):
            game.key("Return")
            game.wait_for("ui: click UI Root/WiseManDialog/Page%d/BackButton%d" % (page, page))
    finally:
        game.close()


def merchant(game_path, data, work):
    assets = level_beside(data, work, "merchant", "Merchant", [1.6, 0, 0], coins=200)
    game = Game(game_path, work, "merchant", assets, "MapStart")
    center = "UI Root/Camera/Anchor-Center/"
    potions = "ui: text UI Root/Camera/Anchor-TopRight/Panel/Blood/Count "
    try:
        game.wait_for("ui: scene MapStart")
        before = game.wait_for(potions)[len(potions):]
        game.press_until("Return", "ui: click " + center + "SalesTalkPanel/BackSales")
        game.press_until("Tab", "ui: focus " + center + "SalesPanel/BloodSaleButton")
        game.key("Return")
        game.wait_for("ui: click " + center + "SalesPanel/BloodSaleButton")
        game.press_until("Tab", "ui: focus " + center + "BloodSaleNumPanel/NumJiaButton")
        game.key("Return")
        game.wait_for("ui: click " + center + "BloodSaleNumPanel/NumJiaButton")
        game.press_until("Tab", "ui: focus " + center + "BloodSaleNumPanel/SureBuyButton")
        game.key("Return")
        game.wait_for("ui: click " + center + "BloodSaleNumPanel/SureBuyButton")
        after = game.wait_for(potions, 30)[len(potions):]
        if after == before:
            fail("the potions still read %s after the purchase" % before)
        print("potions before the purchase %s, after %s" % (before, after))
    finally:
        game.close()


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    game_path, data, work = sys.argv[1:]
    if os.environ.get("WINDOW_KEYS_INSIDE") is None:
        for tool in ("xvfb-run", "xdotool", "openbox"):
            if shutil.which(tool) is None:
                print("skipped: %s is not installed" % tool)
                return SKIP
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        env = dict(os.environ, WINDOW_KEYS_INSIDE="1")
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable,
                                __file__] + sys.argv[1:], env=env)
    os.environ["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        menu_and_pause(game_path, work)
        wise_man(game_path, data, work)
        merchant(game_path, data, work)
    finally:
        manager.terminate()
        manager.wait()
    print("the menu, the pause panel, the wise man's pages and the merchant answered the keys")
    return 0


if __name__ == "__main__":
    sys.exit(main())
