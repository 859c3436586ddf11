"""Builders of the prank scene GamePlay; tools/make_gameplay.py runs them."""
