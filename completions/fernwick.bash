# bash completion for fernwick(1): its commands, their options, and the
# values of the options that have a set of them. The lists follow
# `fernwick COMMAND --help`: a new option is a word in its command's list,
# and in _fernwick_valued when it takes a value.

_fernwick_common="--interface --all-interfaces --quiet --code-page --help"
_fernwick_search="--format --json $_fernwick_common"
_fernwick_configure="--location --dhcp --ip --mask --gateway --dns --http-port
    --modbus-port --netbios --netbios-name --domain-name --user
    --password-stdin --password-file --json $_fernwick_common"
_fernwick_apply="--dry-run --restore --format --user --password-stdin --password-file
    --check-wait $_fernwick_common"
_fernwick_valued="--format --interface --location --dhcp --ip --mask --gateway
    --dns --http-port --modbus-port --netbios --netbios-name --domain-name
    --user --password-file --code-page --restore --check-wait"
# given:ruled-out, an option and the one it rules out.
_fernwick_excludes="--json:--format --format:--json
    --interface:--all-interfaces --all-interfaces:--interface
    --password-stdin:--password-file --password-file:--password-stdin"

_fernwick_takes_value()
{
    [[ " ${_fernwick_valued//$'\n'/ } " == *" $1 "* ]]
}

_fernwick()
{
    local cur prev words cword split
    # A MAC and --option=value stay one word each.
    _init_completion -s -n : || return

    # The command is the first word that is not an option: before it come
    # only --help and --version, which take no value.
    local i command="" at=0
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} != -* ]]; then
            command=${words[i]} at=$i
            break
        fi
    done

    case $prev in
        --format)
            if [[ $command == apply ]]; then
                COMPREPLY=($(compgen -W "text table json" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "transcript table json csv" -- "$cur"))
            fi
            return
            ;;
        --code-page)
            COMPREPLY=($(compgen -W "874 1250 1251 1252 1253 1254 1255 1256 1257 1258" -- "$cur"))
            return
            ;;
        --dhcp | --netbios)
            COMPREPLY=($(compgen -W "on off" -- "$cur"))
            return
            ;;
        --interface)
            COMPREPLY=($(compgen -W "$(command ls /sys/class/net 2>/dev/null)" -- "$cur"))
            return
            ;;
        --password-file | --restore)
            _filedir
            return
            ;;
    esac
    # Any other value is the user's to type.
    if [[ -n $command ]] && _fernwick_takes_value "$prev" || $split; then
        return
    fi

    local options
    case $command in
        "")
            if [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W "--help --version" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "search configure apply" -- "$cur"))
            fi
            return
            ;;
        search) options=$_fernwick_search ;;
        configure) options=$_fernwick_configure ;;
        apply) options=$_fernwick_apply ;;
        *) return ;;
    esac

    # What the command line holds already: options once (--interface as
    # often as there are interfaces), the MAC of configure and the plan of
    # apply.
    local word given=" " positionals=0
    for ((i = at + 1; i < cword; i++)); do
        word=${words[i]}
        if [[ $word == -*=* ]]; then
            given+="${word%%=*} "
        elif [[ $word == -* ]]; then
            given+="$word "
            _fernwick_takes_value "$word" && ((i++))
        else
            ((positionals++))
        fi
    done
    if [[ $command == configure && $positionals == 0 && $cur != -* ]]; then
        return  # the MAC comes first, and only the user knows it
    fi
    if [[ $command == apply && $positionals == 0 && $cur != -* ]]; then
        _filedir  # the plan comes first
        return
    fi

    local pair offered=()
    for word in $options; do
        [[ $word != --interface && $given == *" $word "* ]] && continue
        for pair in $_fernwick_excludes; do
            [[ $word == "${pair#*:}" && $given == *" ${pair%%:*} "* ]] && continue 2
        done
        offered+=("$word")
    done
    COMPREPLY=($(compgen -W "${offered[*]}" -- "$cur"))
} && complete -F _fernwick fernwick
