import { ArrowLeftRight, Pencil, Slash } from 'lucide-react';
import type { HexColor } from '../core/document/color';
import { useUiText } from '../editor/uiLanguage';
import { ColorPicker } from './ColorPicker';
import { ColorSwatch } from './ColorSwatch';
import { lookupColorName } from './colorNames';
import { opacityPercent, withOpacity } from './colorOpacity';
import styles from './PalettePanel.module.css';
import { Slider } from './Slider';

export type DrawingSide = 'fg' | 'bg';

export interface PaletteMakerProps {
  side: DrawingSide;
  onSide: (side: DrawingSide) => void;
  foreground: HexColor;
  background: HexColor;
  /** The colour the maker edits: the foreground or the background, by `side`. */
  onColor: (color: HexColor) => void;
  onSwap: () => void;
  swapKey: string;
  /** The slot showing the active colour, or null. */
  currentIndex: number | null;
  /** The name the palette gives the current slot, if any. */
  slotName: string | null;
  /** The active variant's name, or "Base". */
  targetName: string;
  onEditSlot: (slot: number) => void;
}

/** The foreground and background colours, the active one's name, index and hex, a picker and an opacity slider. */
export function PaletteMaker({
  side,
  onSide,
  foreground,
  background,
  onColor,
  onSwap,
  swapKey,
  currentIndex,
  slotName,
  targetName,
  onEditSlot,
}: PaletteMakerProps) {
  const text = useUiText();
  const active = side === 'fg' ? foreground : background;
  const transparent = active === 'transparent';
  const name = slotName ?? (transparent ? undefined : lookupColorName(active));
  const pickerValue = transparent ? '#000000' : active;
  return (
    <section className={styles.maker} data-palette-maker="">
      <div className={styles.makerTop}>
        <div className={styles.slots}>
          <ColorSwatch
            className={styles.bgSlot}
            size={28}
            color={background}
            transparent={background === 'transparent'}
            aria-pressed={side === 'bg'}
            aria-label={text['palette.bgSlot']}
            title={text['palette.bgSlot']}
            onClick={() => onSide('bg')}
          />
          <ColorSwatch
            className={styles.fgSlot}
            size={28}
            color={foreground}
            transparent={foreground === 'transparent'}
            aria-pressed={side === 'fg'}
            aria-label={text['palette.fgSlot']}
            title={text['palette.fgSlot']}
            onClick={() => onSide('fg')}
          />
        </div>
        <div className={styles.meta}>
          <div>
            <span className={styles.tag}>{side === 'fg' ? text['palette.fgTag'] : text['palette.bgTag']}</span>{' '}
            <span className={styles.colorName}>{name}</span>
          </div>
          <div className={styles.indexLine} data-palette-index-line="">
            {transparent ? (
              text['palette.transparent']
            ) : currentIndex !== null ? (
              <>
                <span title={text['palette.idxHint'](currentIndex)}>idx {currentIndex}</span>
                <button
                  type="button"
                  className={styles.iconButton}
                  title={text['palette.editColorHint'](targetName)}
                  aria-label={text['palette.editColorHint'](targetName)}
                  onClick={() => onEditSlot(currentIndex)}
                >
                  <Pencil size={12} />
                </button>
              </>
            ) : (
              <span title={text['palette.unregisteredHint']}>{text['palette.unregistered']}</span>
            )}
          </div>
          <div className={styles.hexLine}>{transparent ? text['palette.transparent'] : active.toUpperCase()}</div>
        </div>
        <div className={styles.makerButtons}>
          <button
            type="button"
            className={styles.iconButton}
            title={text['palette.swapColors'](swapKey)}
            aria-label={text['palette.swapColors'](swapKey)}
            onClick={onSwap}
          >
            <ArrowLeftRight size={14} />
          </button>
          <button
            type="button"
            className={styles.iconButton}
            aria-pressed={transparent}
            title={text['palette.selectTransparent']}
            aria-label={text['palette.selectTransparent']}
            onClick={() => onColor('transparent')}
          >
            <Slash size={14} />
          </button>
        </div>
      </div>
      <ColorPicker value={pickerValue} onChange={onColor} />
      <Slider
        min={1}
        max={100}
        value={transparent ? 100 : opacityPercent(active)}
        title={text['palette.alphaTitle']}
        aria-label={text['palette.alphaAria']}
        onValueChange={(percent) => onColor(withOpacity(pickerValue, percent))}
      />
    </section>
  );
}
