"""Builds the content database and the font subsets that ship with the app."""

# Written into meta.content_version; bump whenever the produced content changes.
PIPELINE_VERSION = "1.0.0"
