#!/bin/sh
# Finishes the debug-symbol package cpack makes: its md5sums name the files by their path in cpack's staging
# folder, not in the package, and it gets the doc folder of the package it belongs to (a link, as Debian's
# dbgsym packages have).
#   finish-dbgsym.sh <.ddeb> <package name>
set -eu
ddeb=$1 name=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -R "$ddeb" "$tmp/root"
(cd "$tmp/root" && find usr -type f -exec md5sum {} + | sort -k 2) >"$tmp/root/DEBIAN/md5sums"
mkdir -p "$tmp/root/usr/share/doc"
ln -s "$name" "$tmp/root/usr/share/doc/$name-dbgsym"
dpkg-deb --root-owner-group -Zxz -b "$tmp/root" "$ddeb" >/dev/null
