#!/usr/bin/python3
"""Writes the corpus files of the tables as users make them and of a few
damaged files (their lines in ORIGINS say what each is).

Run from this folder with Debian's Python and its pandas package
(python3-pandas); the files come out byte for byte the same on every run.
"""
import math
import os

import pandas as pd

HERE = os.path.dirname(os.path.abspath(__file__))


def path(name):
    return os.path.join(HERE, name)


def write_bytes(name, data):
    with open(path(name), 'wb') as f:
        f.write(data)


def write_lines(name, lines, end='\n'):
    write_bytes(name, ''.join(line + end for line in lines).encode('utf-8'))


def sine_frame():
    """The 1 V, 1 kHz sine of 250 points over 5 ms, as a data frame."""
    time = [i * 2e-05 for i in range(250)]
    volts = [math.sin(2 * math.pi * 1000 * t) for t in time]
    return pd.DataFrame({'Time': time, 'Voltage': volts})


def bom_tables():
    frame = sine_frame()
    common = dict(sep=';', encoding='utf-8-sig', lineterminator='\n')
    frame.to_csv(path('outside/bom-dataframe-no-index.csv'), index=False, header=False, **common)
    frame.to_csv(path('outside/bom-dataframe-index.csv'), index=True, header=False, **common)
    frame.to_csv(path('outside/bom-dataframe-header.csv'), index=False, header=True, **common)
    frame.to_csv(path('outside/bom-dataframe-index-header.csv'), index=True, header=True, **common)


def current_and_voltage():
    """A 50 Hz current of 20 mA and voltage of 325 V over 20 ms, 250 points."""
    time = [i * 8e-05 for i in range(250)]
    amps = [0.02 * math.sin(2 * math.pi * 50 * t - 0.5) for t in time]
    volts = [325 * math.sin(2 * math.pi * 50 * t) for t in time]
    write_lines('outside/two-curves-20ma-325v.csv',
                ['%.6g;%.6g;%.6g' % row for row in zip(time, amps, volts)])
    frame = pd.DataFrame({'Time': time, 'Current': amps, 'Voltage': volts})
    frame.to_csv(path('outside/two-curves-20ma-325v-dataframe.csv'), sep=';', lineterminator='\n')


def current_and_voltage_fixed_decimals():
    """The same current and voltage over 20 ms in 200 rows, each column at
    its own fixed decimals ('%.4f;%.6f;%.3f', a logger's export), and with
    the two curves swapped."""
    time = [i * 1e-04 for i in range(200)]
    amps = [0.02 * math.sin(2 * math.pi * 50 * t) for t in time]
    volts = [325 * math.sin(2 * math.pi * 50 * t) for t in time]
    write_lines('outside/two-curves-20ma-325v-fixed-decimals.csv',
                ['%.4f;%.6f;%.3f' % row for row in zip(time, amps, volts)])
    write_lines('outside/two-curves-325v-20ma-fixed-decimals.csv',
                ['%.4f;%.3f;%.6f' % row for row in zip(time, volts, amps)])


def time_series():
    """A 100-second series of one reading a second, a slow 1 V sine."""
    stamps = pd.date_range('2026-12-17 10:00:00', periods=100, freq='s')
    volts = [round(math.sin(2 * math.pi * i / 40), 3) for i in range(100)]
    frame = pd.DataFrame({'Time': stamps, 'Voltage': volts})
    frame.to_csv(path('outside/dataframe-date-times-header.csv'), sep=';', index=False,
                 lineterminator='\n')
    frame.to_csv(path('outside/dataframe-date-times.csv'), sep=';', index=False, header=False,
                 lineterminator='\n')


def times_of_day():
    """A logger's 100 readings one second apart from 23:59:00, the time of
    day alone (past midnight), a slow 1 V sine."""
    rows = []
    for i in range(100):
        seconds = (23 * 3600 + 59 * 60 + i) % 86400
        stamp = '%02d:%02d:%02d' % (seconds // 3600, seconds // 60 % 60, seconds % 60)
        rows.append('%s;%.3f' % (stamp, math.sin(2 * math.pi * i / 40)))
    write_lines('outside/logger-times-of-day.csv', rows)


def far_apart():
    """Values from 5 mV to 50 kV, a decade every 35.6 rows."""
    rows = []
    for i in range(250):
        t = i * 1e-03
        v = 0.005 * 10 ** (7 * i / 249)
        rows.append('%g;%g' % (t, v))
    write_lines('outside/values-5mv-to-50kv.csv', rows)


def value_1e300():
    """Two curves of small values, one cell of the first typed as 1e300."""
    write_lines('outside/value-1e300-among-small.csv',
                ['0;1.5;2', '0.001;2.5;3', '0.002;1e300;4', '0.003;1.5;5'])


def cr_cr_lf():
    with open(path('seeds/csv-waveform-and-envelope.csv'), 'rb') as f:
        data = f.read()
    assert b'\r\n' in data and b'\r\r' not in data
    write_bytes('outside/own-table-cr-cr-lf.csv', data.replace(b'\r\n', b'\r\r\n'))


def reading_log_count():
    with open(path('fixtures/two-readings.zkr'), 'rb') as f:
        data = bytearray(f.read())
    assert data[153] == 15 and data[154:158] == b'\x00\x00\x00\x02'
    data[154:158] = b'\x00\x70\x00\x00'
    write_bytes('damaged/zkr-repeat-count-7340032.zkr', bytes(data))


def run_length_cut():
    with open(path('seeds/bmp-run-length-8.bmp'), 'rb') as f:
        data = f.read()
    assert len(data) == 1315
    write_bytes('damaged/bmp-run-length-cut-short.bmp', data[:1200])


def y_scale_typed_0_2():
    with open(path('edits/p59b-ab-y-scale-typed-1.csv'), 'rb') as f:
        data = f.read()
    typed = b'"Y Scale      ";1;;'
    assert data.count(typed) == 1
    write_bytes('edits/p59b-ab-y-scale-typed-0.2.csv', data.replace(typed, b'"Y Scale      ";0.2;;'))


def own_min_avg_max_marks():
    """The program's own table of a MinAvgMax trace with a gap, an overload
    and an underload, written as its writer writes them: the first group of
    seeds/csv-waveform-and-envelope.csv made a trace of three curves."""
    with open(path('seeds/csv-waveform-and-envelope.csv'), 'rb') as f:
        lines = f.read().decode('latin-1').split('\r\n')
    out = []
    for line in lines[:18]:
        caption, value = line.split(';;')[0].split(';')
        if value == '"Waveform"':
            value = '"MinAvgMax"'
        out.append('%s;%s; ; ' % (caption, value))
    out.append('')
    marks = {4: ('#NAN', '#NAN', '#NAN'), 8: (None, None, '1E+308'), 9: (None, '1E+308', '1E+308'),
             12: ('-1E+308', None, None)}
    for i, line in enumerate(lines[19:39]):
        x, v = line.split(';')[:2]
        avg = round(float(v) / 2 / 0.025) * 0.025
        cells = ['%.3E' % c for c in (avg - 0.25, avg, avg + 0.25)]
        for j, mark in enumerate(marks.get(i, (None, None, None))):
            if mark:
                cells[j] = mark
        out.append(';'.join([x] + cells))
    write_bytes('outside/own-min-avg-max-marks.csv', ''.join(l + '\r\n' for l in out).encode('latin-1'))


def sine_rows(count, step=1e-03):
    """A 1 V sine of `count` rows as '%g;%g', X in steps of `step`."""
    return ['%g;%.6g' % (i * step, math.sin(2 * math.pi * i / 40)) for i in range(count)]


def hand_edits():
    """Plain tables as people edit them by hand, and cells other programs
    write that no window can show as they stand."""
    rows = sine_rows(250)
    write_lines('edits/plain-blank-line-inside.csv', rows[:125] + [''] + rows[125:])
    write_lines('edits/plain-bin-centres.csv', ['0.0005;0', '0.0015;0.866', '0.0025;0.866', '0.0035;0'])
    write_lines('edits/plain-frequency-bins.csv', ['%d;%g' % (5 + 10 * i, 1 + i) for i in range(20)])
    write_lines('edits/plain-x-repeated.csv',
                ['0;0;1', '0.001;0.866;0.5', '0.002;0.866;-0.5', '0.002;0;-1', '0.004;-0.866;-0.5'])
    write_lines('edits/plain-typed-cells.csv', ['0;1', '1;$5', '2;1 000', '3;1d3', '4;0x10', '5;6'])
    write_lines('edits/plain-short-first-row.csv',
                ['0;0', '0.001;0.866;0.5', '0.002;0.866;-0.5', '0.003;0;-1', '0.004;-0.866;-0.5'])
    write_lines('outside/blank-separated-decimal-commas.txt',
                [('%.3f %.2f %.2f' % (i * 1e-03, 1.25 + 0.25 * i, 2.5 + 0.25 * i)).replace('.', ',')
                 for i in range(10)], end='\r\n')
    write_lines('outside/savetxt-inf.csv',
                ['%.18e;%.18e' % (i * 1e-03, v) for i, v in
                 enumerate([0.5, 1.0, float('inf'), 1.5, float('-inf'), 2.0])])
    write_lines('outside/dataframe-empty-cell.csv',
                [';Time;Current;Voltage'] +
                ['%d;%r;%s;%r' % (i, i * 1e-03, '' if i == 3 else repr(0.01 * i), 2.0 * i) for i in range(8)])
    write_lines('outside/stamps-utc-offset.csv',
                ['2026-12-17 10:00:%02d+01:00;%r' % (i, 0.5 * i) for i in range(10)])
    write_lines('outside/stamps-z.csv', ['2026-12-17T10:00:%02dZ;%r' % (i, 0.5 * i) for i in range(10)])
    write_lines('outside/values-widened-step.csv',
                ['%g;%.3f;%.3f' % (i * 1e-03, 0.051 + 0.001 * i if i % 2 == 0 else 2e6 + 0.022 * i,
                                   0.041 + 0.001 * i if i % 2 == 0 else 2e6 + 0.011 * i) for i in range(20)])
    with open(path('seeds/txt-waveform.txt'), 'rb') as f:
        lines = f.read().decode('latin-1').split('\r\n')
    quoted = []
    for line in lines:
        # Every cell quoted, a blank and an empty one too.
        quoted.append('\t'.join('"%s"' % c.strip('"') for c in line.split('\t')) if line else line)
    write_bytes('outside/resave-all-quoted.txt', '\r\n'.join(quoted).encode('latin-1'))


def empty_hpgl():
    write_bytes('damaged/hgl-empty.hgl', b'')


if __name__ == '__main__':
    bom_tables()
    current_and_voltage()
    current_and_voltage_fixed_decimals()
    time_series()
    times_of_day()
    far_apart()
    value_1e300()
    cr_cr_lf()
    reading_log_count()
    run_length_cut()
    empty_hpgl()
    y_scale_typed_0_2()
    own_min_avg_max_marks()
    hand_edits()
