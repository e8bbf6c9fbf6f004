"""The staff-card and research screens, laid out with gen_panels' building blocks.

gen_panels.py imports this module and lists what `panels()` answers among its templates.
"""
import gen_panels as g


def ui_research_busy():
    return g.stand_in("UIResearchBusy", title_key="研究")


def panels():
    return [ui_research_busy()]
