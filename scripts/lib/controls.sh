#!/bin/sh
# Prints the README's table of controls (the lines between its controls markers), for scripts that
# tell a person how to play. Run from the checkout's root or give the README's path.
readme=${1:-README.md}
sed -n '/^<!-- controls:begin -->$/,/^<!-- controls:end -->$/{/^<!-- controls:/d;p;}' "$readme"
