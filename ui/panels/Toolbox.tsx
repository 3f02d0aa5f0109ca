import { CircleQuestionMark, Grid3x3, Layers2 } from 'lucide-react';
import { memo, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { useShortcutText } from '../chrome/shortcutText';
import { ToolButton } from '../chrome/ToolButton';
import { Tooltip } from '../chrome/Tooltip';
import { useUiText } from '../editor/uiLanguage';
import styles from './Toolbox.module.css';
import { ToolGroupButton } from './ToolGroupButton';
import { ToolIconView } from './ToolIconView';
import { toolButtonLabel, toolTitle } from './toolLabels';
import { railSlots, type ToolEntry } from './toolTable';

export interface ToolboxProps {
  currentTool: string;
  onToolChange: (toolId: string) => void;
  /** The iso solid is offered only while isometric work is on. */
  showIsoShape: boolean;
  showGrid: boolean;
  onToggleGrid: () => void;
  showOnion: boolean;
  onToggleOnion: () => void;
}

/** A plain button of the rail with its tooltip to the right. */
function RailButton({
  label,
  tip,
  kbd,
  active,
  tool,
  onClick,
  children,
}: {
  label: string;
  tip: string;
  kbd?: string;
  active?: boolean;
  /** The tool the button chooses, when it chooses one. */
  tool?: string;
  onClick?: () => void;
  children: ReactNode;
}) {
  return (
    <Tooltip label={tip} kbd={kbd} side="right" fixed>
      <ToolButton iconOnly tipped active={active} label={label} data-rail-tool={tool} onClick={onClick}>
        {children}
      </ToolButton>
    </Tooltip>
  );
}

/**
 * The tool rail: every tool in a fixed order, the fill and shape tools folded into flyouts, then
 * the pixel-grid and onion-skin toggles and help. It only reports the chosen tool. It renders again
 * only when what it shows changes, not with every change of the editor's state.
 */
export const Toolbox = memo(function Toolbox({
  currentTool,
  onToolChange,
  showIsoShape,
  showGrid,
  onToggleGrid,
  showOnion,
  onToggleOnion,
}: ToolboxProps) {
  const text = useUiText();
  const shortcut = useShortcutText();
  const toolButton = (tool: ToolEntry) => {
    const key = shortcut(tool.command);
    return (
      <RailButton
        key={tool.id}
        label={toolButtonLabel(text, tool, key)}
        tip={toolTitle(text, tool)}
        kbd={key}
        active={currentTool === tool.id}
        tool={tool.id}
        onClick={() => onToolChange(tool.id)}
      >
        <ToolIconView tool={tool} />
      </RailButton>
    );
  };
  const { railRef, more } = useRailScroll(currentTool);
  return (
    <div className={styles.frame}>
      {more.above && <div className={styles.moreAbove} data-rail-more="above" aria-hidden="true" />}
      <div ref={railRef} className={styles.rail} data-rail-scroll="">
        {railSlots.map((slot) => {
          if ('group' in slot) {
            return (
              <ToolGroupButton key={slot.group.titleKey} group={slot.group} currentTool={currentTool} onToolChange={onToolChange} />
            );
          }
          if (slot.tool.id === 'isoShape' && !showIsoShape) return null;
          return toolButton(slot.tool);
        })}
        <div className={styles.divider} />
        <RailButton label={text['menu.view.pixelGrid']} tip={text['menu.view.pixelGrid']} active={showGrid} onClick={onToggleGrid}>
          <Grid3x3 size={19} strokeWidth={1.75} />
        </RailButton>
        <RailButton label={text['menu.view.onionSkin']} tip={text['menu.view.onionSkin']} active={showOnion} onClick={onToggleOnion}>
          <Layers2 size={19} strokeWidth={1.75} />
        </RailButton>
        <div className={styles.spacer} />
        <RailButton label={text['tool.help']} tip={text['tool.help']}>
          <CircleQuestionMark size={19} strokeWidth={1.75} />
        </RailButton>
      </div>
      {more.below && <div className={styles.moreBelow} data-rail-more="below" aria-hidden="true" />}
    </div>
  );
});

/**
 * In a window too low for the whole rail: which of its edges hide buttons (a fade shows there), and
 * the current tool's button scrolled into view whenever the tool changes or the rail's size does.
 */
function useRailScroll(currentTool: string) {
  const railRef = useRef<HTMLDivElement>(null);
  const [more, setMore] = useState({ above: false, below: false });
  useLayoutEffect(() => {
    const rail = railRef.current;
    if (!rail) return;
    const showCurrent = () => {
      const button = rail.querySelector<HTMLElement>('[data-rail-tool][data-active="true"], [data-tool-group][data-active="true"]');
      if (!button) return;
      const top = button.getBoundingClientRect().top - rail.getBoundingClientRect().top + rail.scrollTop;
      const bottom = top + button.offsetHeight;
      if (top < rail.scrollTop) rail.scrollTop = top;
      else if (bottom > rail.scrollTop + rail.clientHeight) rail.scrollTop = bottom - rail.clientHeight;
    };
    const note = () => {
      const above = rail.scrollTop > 0;
      const below = rail.scrollTop + rail.clientHeight < rail.scrollHeight - 1;
      setMore((was) => (was.above === above && was.below === below ? was : { above, below }));
    };
    showCurrent();
    note();
    const observer = new ResizeObserver(() => {
      showCurrent();
      note();
    });
    observer.observe(rail);
    rail.addEventListener('scroll', note);
    return () => {
      observer.disconnect();
      rail.removeEventListener('scroll', note);
    };
  }, [currentTool]);
  return { railRef, more };
}
