# Sourced by the solve scripts: their "--name VALUE" options and flags.
#   zuvik_options SCRIPT "NAME..." "FLAG..." "$@"
#       sets the variable of each --NAME VALUE given (dashes as underscores: --max-time ->
#       max_time) and of each --FLAG (to 1); the other arguments go to the array
#       zuvik_args; an unknown option, or one without its value, ends the script with 2.

zuvik_options() {  # SCRIPT VALUED FLAGS ARGS...
    local script=$1 valued=" $2 " flags=" $3 " name
    shift 3
    zuvik_args=()
    while [ $# -gt 0 ]; do
        case "$1" in
            --?*)
                name=${1#--}
                if [[ $valued == *" $name "* ]]; then
                    [ $# -ge 2 ] || { echo "$script: $1 needs a value" >&2; exit 2; }
                    printf -v "${name//-/_}" '%s' "$2"
                    shift
                elif [[ $flags == *" $name "* ]]; then
                    printf -v "${name//-/_}" 1
                else
                    echo "$script: unknown option $1" >&2
                    exit 2
                fi ;;
            -*) echo "$script: unknown option $1" >&2; exit 2 ;;
            *) zuvik_args+=("$1") ;;
        esac
        shift
    done
}
