#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs an Open Watcom tool (wpp, wasm) with its arguments: it reads them back as one command line
# split at blanks, so an argument holding a blank (a path) has its value put in double quotes.
tool=$1
shift
for arg; do
    shift
    case $arg in
    *' '*)
        case $arg in
        -*=*) arg="${arg%%=*}=\"${arg#*=}\"" ;;   # -fo=path, -i=path
        -[ID]*) arg="${arg%"${arg#-?}"}\"${arg#-?}\"" ;;  # -Ipath, -Dname=value
        *) arg="\"$arg\"" ;;
        esac
        ;;
    esac
    set -- "$@" "$arg"
done
exec "$tool" "$@"
