#!/usr/bin/env python3
"""Early pacing through the real game: a headless player on `siren console`.

From the --skip-tutorial start it plays as the reference walk of docs/balancing.md does, through
the console's player actions only: every few seconds it buys the cheapest equipment on offer
(an unlock or an upgrade paid in money), claims every task the strip shows ready and every priced
incident report (the report panel's claim-all, on both tabs), and ranks the headquarters up
whenever `prestige info` answers requirementsMet. It prints the figures at the
minutes asked for (gross income per minute, rank, the task stage) next to the table's rows.

    tools/play_pacing.py [--siren build/release/apps/siren/siren] [--minutes 10] [--seed 3]
                         [--check]   (exit 1 when a figure is more than 15 % off its row)
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The rows of docs/balancing.md "What the player feels" this walk reaches: income per minute, rank.
DOC_ROWS = {1: (228, 1), 10: (833, 2)}
TOLERANCE = 0.15
STEP = 5.0  # game seconds between two looks at the station


class Console:
    def __init__(self, siren, seed):
        self.proc = subprocess.Popen(
            [siren, "console", "--memory", "--skip-tutorial", "--seed", str(seed),
             "--now", "2026-12-23T10:00:00"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(self, **line):
        self.proc.stdin.write(json.dumps(line, ensure_ascii=False) + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{line}: {answer.get('error')}")
        return answer

    def close(self):
        self.proc.stdin.write('{"cmd":"quit"}\n')
        self.proc.stdin.close()
        self.proc.wait()


def equipment_ids():
    with open(os.path.join(ROOT, "assets/JsonData/Equipment.json"), encoding="utf-8") as f:
        return [row["ID"] for row in json.load(f)]


def cheapest_offer(game, ids, money):
    """The cheapest money purchase on offer now: (price, id, op), or None."""
    best = None
    for key in ids:
        e = game.ask(cmd="equipment", id=key, op="info")
        if e["costType"] != 1 or not e["rankOk"]:
            continue
        if not e["unlocked"]:
            offer = (e["unlockPrice"], key, "unlock")
        elif e["level"] < e["maxLevel"]:
            offer = (e["upgradePrice"], key, "upgrade")
        else:
            continue
        if offer[0] <= money and (best is None or offer[0] < best[0]):
            best = offer
    return best


def claim_reports(game):
    """The report panel's claim-all on the fire tab, then on the police tab."""
    game.ask(cmd="ui.open", panel="UIReport")
    game.ask(cmd="advance", seconds=0.5)  # its show animation hands it the taps
    game.ask(cmd="ui.click", panel="UIReport", widget="btnClaimAll")
    game.ask(cmd="ui.click", panel="UIReport", widget="btnPolice")
    game.ask(cmd="ui.click", panel="UIReport", widget="btnClaimAll")
    game.ask(cmd="ui.close", panel="UIReport")


def play_step(game, ids, counts):
    while True:
        money = game.ask(cmd="state")["money"]
        offer = cheapest_offer(game, ids, money)
        if not offer:
            break
        if not game.ask(cmd="equipment", id=offer[1], op=offer[2]).get("done"):
            break  # refused (a room not built, the tutorial): look again next step
        counts["purchases"] += 1
    tasks = game.ask(cmd="tasks")
    for task in tasks["tasks"]:
        if task["ready"] and not task["completed"] and task["id"] in tasks["strip"]:
            if game.ask(cmd="task", id=task["id"], op="claim").get("done"):
                counts["tasks"] += 1
    reports = game.ask(cmd="reports")
    if any(r["price"] != -1 and not r["isComplete"] for r in reports["fire"] + reports["police"]):
        claim_reports(game)
        counts["reports"] += 1
    if game.ask(cmd="prestige", op="info").get("requirementsMet"):
        if game.ask(cmd="prestige", op="promote").get("done"):
            counts["rankUps"] += 1


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--siren", default=os.path.join(ROOT, "build/release/apps/siren/siren"))
    ap.add_argument("--minutes", type=int, default=10)
    ap.add_argument("--seed", type=int, default=3)
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    game = Console(args.siren, args.seed)
    ids = equipment_ids()
    counts = {"purchases": 0, "tasks": 0, "reports": 0, "rankUps": 0}
    rows = []
    start = game.ask(cmd="state")["gameTime"]
    for minute in range(1, args.minutes + 1):
        while game.ask(cmd="state")["gameTime"] - start < minute * 60:
            play_step(game, ids, counts)
            game.ask(cmd="advance", seconds=STEP)
        state = game.ask(cmd="state")
        tasks = game.ask(cmd="tasks")
        rows.append({"minute": minute, "income": state["income"], "rank": state["prestige"],
                     "taskState": tasks["state"], "money": state["money"], **counts})
    game.close()
    off = []
    print("minute  income/min  rank  task stage  purchases  tasks   doc income  doc rank")
    for r in rows:
        doc = DOC_ROWS.get(r["minute"])
        print(f"{r['minute']:>6}  {r['income']:>10.0f}  {r['rank']:>4}  {r['taskState']:>10}  "
              f"{r['purchases']:>9}  {r['tasks']:>5}   "
              + (f"{doc[0]:>10}  {doc[1]:>8}" if doc else ""))
        if doc:
            if abs(r["income"] - doc[0]) > TOLERANCE * doc[0]:
                off.append(f"minute {r['minute']}: income {r['income']:.0f}/min, the table says {doc[0]}")
            if r["rank"] != doc[1]:
                off.append(f"minute {r['minute']}: rank {r['rank']}, the table says {doc[1]}")
    for line in off:
        print("off by more than 15 %: " + line, file=sys.stderr)
    return 1 if args.check and off else 0


if __name__ == "__main__":
    sys.exit(main())
