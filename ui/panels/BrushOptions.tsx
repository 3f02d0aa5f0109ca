import { Circle, Square, Stamp } from 'lucide-react';
import { useRef, type PointerEvent, type Ref } from 'react';
import type { BrushTool } from '../editor/brushPreferences';
import { useUiText } from '../editor/uiLanguage';
import { BrushThumbnail } from './BrushThumbnail';
import { OptionGroupBox } from './optionControls';
import { scrubbedBrushSize } from './optionArithmetic';
import { SegmentButton, SegmentedControl } from './SegmentedControl';
import type { ToolOptionsSource } from './toolOptionsSource';
import styles from './ToolOptionsBar.module.css';

const maxSize = 64;

/** Round and square, and for the pen the button of the custom-brush library. */
export function BrushShapeGroup({
  tool,
  editor,
  popoverOpen,
  onTogglePopover,
  customButtonRef,
}: {
  tool: BrushTool;
  editor: ToolOptionsSource;
  popoverOpen: boolean;
  onTogglePopover: () => void;
  customButtonRef: Ref<HTMLButtonElement>;
}) {
  const text = useUiText();
  const brush = editor.brushes[tool];
  const custom = brush.kind === 'custom' ? editor.customBrushes.find((entry) => entry.id === brush.brushId) : undefined;
  return (
    <OptionGroupBox option="brushShape">
      <SegmentedControl aria-label={text['tool.brush.shapeAria']}>
        <SegmentButton
          icon
          active={brush.kind === 'round'}
          title={text['tool.brush.round']}
          aria-label={text['tool.brush.round']}
          onClick={() => editor.setToolBrush(tool, { kind: 'round' })}
        >
          <Circle size={14} />
        </SegmentButton>
        <SegmentButton
          icon
          active={brush.kind === 'square'}
          title={text['tool.brush.square']}
          aria-label={text['tool.brush.square']}
          onClick={() => editor.setToolBrush(tool, { kind: 'square' })}
        >
          <Square size={14} />
        </SegmentButton>
        {tool === 'pen' && (
          <SegmentButton
            ref={customButtonRef}
            icon
            active={brush.kind === 'custom'}
            title={text['tool.brush.custom']}
            aria-label={text['tool.brush.custom']}
            aria-expanded={popoverOpen}
            data-commit-shield=""
            onClick={onTogglePopover}
          >
            {custom ? <BrushThumbnail brush={custom} box={16} /> : <Stamp size={14} />}
          </SegmentButton>
        )}
      </SegmentedControl>
    </OptionGroupBox>
  );
}

/** −, the size, +; dragging the number sideways scrubs the size. */
export function BrushSizeGroup({ tool, editor }: { tool: BrushTool; editor: ToolOptionsSource }) {
  const text = useUiText();
  const brush = editor.brushes[tool];
  const press = useRef<{ x: number; size: number } | null>(null);
  // A custom brush has no size to show.
  if (brush.kind === 'custom') return null;
  const setSize = (size: number) => editor.setToolBrush(tool, { size });
  const onPointerDown = (event: PointerEvent<HTMLSpanElement>) => {
    if (event.button !== 0) return;
    event.currentTarget.setPointerCapture(event.pointerId);
    press.current = { x: event.clientX, size: brush.size };
  };
  const onPointerMove = (event: PointerEvent<HTMLSpanElement>) => {
    const start = press.current;
    if (start) setSize(scrubbedBrushSize(start.size, start.x, event.clientX));
  };
  const onPointerEnd = () => {
    press.current = null;
  };
  return (
    <OptionGroupBox option="brushSize">
      <SegmentedControl title={text['tool.brush.sizeTitle']}>
        <SegmentButton
          icon
          aria-label={text['tool.brush.sizeDown']}
          disabled={brush.size <= 1}
          onClick={() => setSize(brush.size - 1)}
        >
          −
        </SegmentButton>
        <span
          className={styles.sizeValue}
          role="spinbutton"
          aria-label={text['tool.brush.sizeTitle']}
          aria-valuenow={brush.size}
          aria-valuemin={1}
          aria-valuemax={maxSize}
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerEnd}
          onPointerCancel={onPointerEnd}
        >
          {brush.size}
        </span>
        <SegmentButton
          icon
          aria-label={text['tool.brush.sizeUp']}
          disabled={brush.size >= maxSize}
          onClick={() => setSize(brush.size + 1)}
        >
          ＋
        </SegmentButton>
      </SegmentedControl>
    </OptionGroupBox>
  );
}
