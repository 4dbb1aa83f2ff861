package eng.player;

/**
 * What the game does for the phone's side: draw a full-screen advertisement
 * (a countdown and a close button), draw or remove an advertisement view,
 * ask the player to confirm leaving. The game implements it (a native
 * proxy) and answers through GamePlayer.
 */
public interface GameHost {
    void showFullScreenAd(long token, String kind, int seconds);

    void placeView(long viewId, String kind, String placement);

    void removeView(long viewId);

    void showExitDialog(long token);
}
