import { useUiText } from '../editor/uiLanguage';
import styles from './RightPanelTabs.module.css';

export interface RightPanelTabsProps {
  /** Whether the properties view shows rather than the palette. */
  showingProperties: boolean;
  /** The second button's name: the transform target's properties, or a placed instance. */
  propertiesLabel: string;
  propertiesHint?: string;
  onShowPalette: () => void;
  onShowProperties: () => void;
}

/** The two buttons over the panel stack that switch between the palette and the target's properties. */
export function RightPanelTabs({
  showingProperties,
  propertiesLabel,
  propertiesHint,
  onShowPalette,
  onShowProperties,
}: RightPanelTabsProps) {
  const text = useUiText();
  return (
    <div className={styles.tabs} role="group" aria-label={text['props.tabsAria']} data-right-panel-tabs="">
      <button
        type="button"
        className={styles.tab}
        aria-pressed={!showingProperties}
        title={text['props.tabPaletteHint']}
        onClick={onShowPalette}
      >
        {text['props.tabPalette']}
      </button>
      <button
        type="button"
        className={styles.tab}
        aria-pressed={showingProperties}
        title={propertiesHint}
        onClick={onShowProperties}
      >
        {propertiesLabel}
      </button>
    </div>
  );
}
