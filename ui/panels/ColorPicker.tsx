import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { readHexRgb, type HexColor } from '../core/document/color';
import { useSetting } from '../editor/settingsContext';
import { useUiText } from '../editor/uiLanguage';
import styles from './ColorPicker.module.css';
import {
  colorAtPosition,
  formatChannels,
  hexEntryValue,
  positionOfColor,
  splitPickerValue,
  type PickerMode,
  type PickerPosition,
} from './pickerModel';
import { memoWithLatestHandlers } from '../chrome/memoWithLatestHandlers';

export interface ColorPickerProps {
  /** "#rrggbb" or "#rrggbbaa"; the alpha digits pass through every change but an eight-digit hex entry. */
  value: HexColor;
  onChange: (hex: HexColor) => void;
}

const squareSide = 72;
const stripLength = 64;
const modes: readonly [PickerMode, string][] = [
  ['okhsl', 'OKHSL'],
  ['hsv', 'HSV'],
  ['rgb', 'RGB'],
];
const channels = ['r', 'g', 'b'] as const;

/** Where the picker stands and for which colour and mode that position was worked out. */
interface Standing {
  mode: PickerMode;
  color: HexColor;
  position: PickerPosition;
}

function paintSquare(canvas: HTMLCanvasElement, mode: PickerMode, h: number): void {
  const context = canvas.getContext('2d');
  if (!context) return;
  const image = context.createImageData(squareSide, squareSide);
  for (let row = 0; row < squareSide; row++) {
    for (let column = 0; column < squareSide; column++) {
      const { r, g, b } = readHexRgb(colorAtPosition(mode, { h, x: column / 71, y: 1 - row / 71 }));
      const at = (row * squareSide + column) * 4;
      image.data.set([r, g, b, 255], at);
    }
  }
  context.putImageData(image, 0, 0);
}

function paintStrip(canvas: HTMLCanvasElement, mode: PickerMode): void {
  const context = canvas.getContext('2d');
  if (!context) return;
  const image = context.createImageData(1, stripLength);
  for (let i = 0; i < stripLength; i++) {
    const h = i / 63;
    const position = mode === 'okhsl' ? { h, x: 1, y: 0.65 } : { h, x: 1, y: 1 };
    const { r, g, b } = readHexRgb(colorAtPosition(mode, position));
    image.data.set([r, g, b, 255], i * 4);
  }
  context.putImageData(image, 0, 0);
}

const unit = (value: number) => Math.min(1, Math.max(0, value));
const percent = (value: number) => Math.round(value * 100);

/**
 * A colour chooser in OKHSL, HSV or RGB (the setting `picker.mode`): a
 * square and a hue strip, or three channel rows, and a hex field. Its
 * position is kept while it emits colours itself, so that dragging through
 * grey or black does not lose the hue.
 */
export const ColorPicker = memoWithLatestHandlers(function ColorPicker({ value, onChange }: ColorPickerProps) {
  const text = useUiText();
  const [mode, setMode] = useSetting('picker.mode');
  const { color, alpha } = splitPickerValue(value);
  const [standing, setStanding] = useState<Standing>(() => ({ mode, color, position: positionOfColor(mode, color) }));
  let { position } = standing;
  if (standing.mode !== mode || standing.color !== color) {
    position = positionOfColor(mode, color);
    setStanding({ mode, color, position });
  }
  const [typed, setTyped] = useState<string | null>(null);
  const squareRef = useRef<HTMLCanvasElement>(null);
  const stripRef = useRef<HTMLCanvasElement>(null);

  useEffect(() => {
    if (squareRef.current && mode !== 'rgb') paintSquare(squareRef.current, mode, position.h);
  }, [mode, position.h]);
  useEffect(() => {
    if (stripRef.current && mode !== 'rgb') paintStrip(stripRef.current, mode);
  }, [mode]);

  const emitPosition = (next: PickerPosition) => {
    const emitted = colorAtPosition(mode, next);
    setStanding({ mode, color: emitted, position: next });
    onChange(emitted + alpha);
  };

  const moveOnSquare = (event: ReactPointerEvent<HTMLElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    const x = unit((event.clientX - box.left) / box.width);
    const y = 1 - unit((event.clientY - box.top) / box.height);
    emitPosition({ h: position.h, x, y });
  };
  const moveOnStrip = (event: ReactPointerEvent<HTMLElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    emitPosition({ ...position, h: Math.min(unit((event.clientY - box.top) / box.height), 0.999999) });
  };
  const dragHandlers = (move: (event: ReactPointerEvent<HTMLElement>) => void) => ({
    onPointerDown: (event: ReactPointerEvent<HTMLElement>) => {
      if (event.button !== 0) return;
      event.currentTarget.setPointerCapture(event.pointerId);
      move(event);
    },
    onPointerMove: (event: ReactPointerEvent<HTMLElement>) => {
      if (event.buttons & 1) move(event);
    },
  });

  const rgb = readHexRgb(color);
  const withChannel = (channel: (typeof channels)[number], byte: number) => {
    const next = { ...rgb, [channel]: byte };
    return formatChannels(next.r, next.g, next.b);
  };
  const setChannel = (channel: (typeof channels)[number], byte: number) => onChange(withChannel(channel, byte) + alpha);

  const commitTyped = () => {
    if (typed === null) return;
    const entry = hexEntryValue(typed, alpha);
    setTyped(null);
    if (entry !== null) onChange(entry);
  };

  const squareAria = mode === 'hsv' ? text['picker.squareAriaHsv'] : text['picker.squareAriaOkhsl'];
  const squareValue =
    mode === 'hsv'
      ? `S ${percent(position.x)}% / V ${percent(position.y)}%`
      : `S ${percent(position.x)}% / L ${percent(position.y)}%`;

  return (
    <div className={styles.picker} data-picker-mode={mode}>
      <div className={styles.head}>
        <div role="tablist" aria-label={text['picker.modeAria']} className={styles.modes}>
          {modes.map(([id, label]) => (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={mode === id}
              className={styles.mode}
              onClick={() => setMode(id)}
            >
              {label}
            </button>
          ))}
        </div>
        <label className={styles.hex}>
          <span>#</span>
          <input
            aria-label={text['picker.hexAria']}
            spellCheck={false}
            value={typed ?? (color.slice(1) + alpha).toUpperCase()}
            onFocus={(event) => event.currentTarget.select()}
            onChange={(event) => setTyped(event.target.value)}
            onBlur={commitTyped}
            onKeyDown={(event) => {
              if (event.key === 'Enter') commitTyped();
              else if (event.key === 'Escape') setTyped(null);
            }}
          />
        </label>
      </div>
      {mode === 'rgb' ? (
        <div className={styles.channels}>
          {channels.map((channel) => {
            const track = `linear-gradient(to right, ${withChannel(channel, 0)}, ${withChannel(channel, 255)})`;
            const name = channel.toUpperCase();
            return (
              <div key={channel} className={styles.channel}>
                <span className={styles.channelName}>{name}</span>
                <input
                  type="range"
                  min={0}
                  max={255}
                  value={rgb[channel]}
                  aria-label={name}
                  className={styles.channelRange}
                  style={{ background: track }}
                  onChange={(event) => setChannel(channel, Number(event.target.value))}
                />
                <input
                  type="number"
                  min={0}
                  max={255}
                  value={rgb[channel]}
                  aria-label={text['picker.channelValueAria'](name)}
                  className={styles.channelNumber}
                  onChange={(event) => {
                    const byte = Number(event.target.value);
                    if (event.target.value !== '' && Number.isInteger(byte) && byte >= 0 && byte <= 255) setChannel(channel, byte);
                  }}
                />
              </div>
            );
          })}
        </div>
      ) : (
        <div className={styles.body}>
          <div
            className={styles.square}
            role="slider"
            aria-label={squareAria}
            aria-valuetext={squareValue}
            aria-valuenow={percent(position.x)}
            data-picker-square=""
            {...dragHandlers(moveOnSquare)}
          >
            <canvas ref={squareRef} width={squareSide} height={squareSide} className={styles.canvas} />
            <span className={styles.squareCursor} style={{ left: `${position.x * 100}%`, top: `${(1 - position.y) * 100}%` }} />
          </div>
          <div
            className={styles.strip}
            role="slider"
            aria-label={text['picker.hueAria']}
            aria-valuetext={`${Math.round(position.h * 360)}°`}
            aria-valuenow={Math.round(position.h * 360)}
            data-picker-strip=""
            {...dragHandlers(moveOnStrip)}
          >
            <canvas ref={stripRef} width={1} height={stripLength} className={styles.canvas} />
            <span className={styles.stripCursor} style={{ top: `${position.h * 100}%` }} />
          </div>
        </div>
      )}
    </div>
  );
});
